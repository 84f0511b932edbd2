#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/multi/ArUser.h"
#include "src/ar/lan/DataType.h"

namespace game {

// The bytes of the AR LAN protocol: the discovery datagram and the frames carried by the session layer.
// Every one opens with the head, then an int32 type and the uint32 sender id; every field is
// little-endian, coordinates go as float64 widened from the scene's single precision. Builders and checks
// touch no state beyond what they say, so any thread may call the checks.
class ArFrame {
public:
    static constexpr size_t kTypeOffset = 9;
    static constexpr size_t kIdOffset = 13;
    static constexpr size_t kHeaderSize = 17;  // head, type, sender id; also a discovery datagram's size
    static constexpr size_t kMinLogged = 13;   // below it a frame is dropped as too short, with a log line

    // A frame of `type` from this phone (ARGameConfig::self.kcpId) with `payload` after the header.
    static std::vector<uint8_t> Build(DataType type, std::span<const uint8_t> payload = {});
    // ARGameConfig::msgId, then the seven values; msgId rises by one after.
    static std::vector<uint8_t> Postion(const engine::Vector3& position, const engine::Quaternion& rotation);
    static std::vector<uint8_t> SyncServer(uint32_t serverId);
    static std::vector<uint8_t> UserInfo(const ArUser& user);
    static std::vector<uint8_t> Shoot(const engine::Vector3& origin, const engine::Vector3& hitPos);
    static std::vector<uint8_t> Hit(const ArHitData& hit);
    // The countdown in seconds, sent as whole milliseconds truncated toward zero.
    static std::vector<uint8_t> StartCounter(float secondsLeft);
    static std::vector<uint8_t> Ready(int32_t playerCount);
    static std::vector<uint8_t> Discovery(uint32_t ownId);

    // A frame that passed the checks. `payload` points into the checked bytes.
    struct Received {
        DataType type = DataType::Broadcast;
        uint32_t sender = 0;
        std::span<const uint8_t> payload;
        std::optional<ArUser> user;    // UserInfo
        std::optional<ArHitData> hit;  // Hit
    };
    // The frame that arrived on the session of `sessionId`, or nullopt when it is dropped: too short
    // ("AR: 长度不够", under 13 bytes), another head ("AR: 格式不对"), and silently for a header cut short, a
    // sender other than the session, an unknown type or a payload too short or unreadable for its type.
    static std::optional<Received> Check(uint32_t sessionId, std::span<const uint8_t> frame);

    struct PostionData {
        int32_t number = 0;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    struct ShootData {
        engine::Vector3 origin;
        engine::Vector3 hitPos;
    };
    // The payloads of checked frames of their types.
    static PostionData ReadPostion(std::span<const uint8_t> payload);
    static ShootData ReadShoot(std::span<const uint8_t> payload);
    static uint32_t ReadSyncServer(std::span<const uint8_t> payload);
    static float ReadStartCounter(std::span<const uint8_t> payload);  // seconds
    static int32_t ReadReady(std::span<const uint8_t> payload);

    // The sender of a discovery datagram worth answering, or nullopt: cut short, another head or type, our
    // own id, a peer that already acknowledged us (ARGameConfig::usersAck), or an id that is not the
    // datagram's source (`sourceId`, by the session layer's rule; nullopt for a source it does not know).
    static std::optional<uint32_t> CheckDiscovery(std::span<const uint8_t> datagram, uint32_t ownId,
                                                  std::optional<uint32_t> sourceId);
};

}  // namespace game
