/*
 * Builds and reads the binary frames of the AR game: the head bytes, a 32-bit type, a 32-bit
 * sender id and then the payload. Builders assemble a frame with Writer; an arriving one goes
 * through Check first, and the matching Read function then decodes its payload with Reader.
 * UserInfo and Hit carry JSON and are parsed within Check itself. The payload that Check returns
 * is a view into the frame, so the frame's bytes must outlive it. ARGameConfig supplies the head,
 * this phone's id and the running message number.
 */
#include "src/ar/lan/ArFrame.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "src/ar/game/ARGameConfig.h"

namespace game {
namespace {

// Minimum payload per type 0..13; UserInfo and Hit are checked by parsing instead.
constexpr size_t kMinPayload[] = {8, 0, 60, 4, 0, 48, 0, 0, 4, 0, 0, 0, 4, 0};
// Check compares the type with this bound before it indexes kMinPayload, so a new last type needs
// a new table entry as well.
constexpr int32_t kLastType = static_cast<int32_t>(DataType::LeaveAck);

class Writer {
public:
    // The constructor writes the header, so payload calls can follow directly. payloadSize only
    // reserves memory; the frame's length is whatever gets written.
    Writer(DataType type, size_t payloadSize, uint32_t sender = ARGameConfig::self.kcpId) {
        bytes_.reserve(ArFrame::kHeaderSize + payloadSize);
        bytes_.assign(ARGameConfig::head.begin(), ARGameConfig::head.end());
        Int32(static_cast<int32_t>(type));
        UInt32(sender);
    }
    void UInt32(uint32_t value) {
        // Low byte first on any processor: 0x01020304 goes out as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    void Int32(int32_t value) { UInt32(static_cast<uint32_t>(value)); }
    void Float64(float value) {
        // Floats travel as doubles, 8 bytes each. A Postion payload is therefore 4 + 3 * 8 + 4 * 8
        // = 60 bytes and a Shoot payload 6 * 8 = 48, the sizes their builders pass.
        const auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
        for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<uint8_t>(bits >> shift));
    }
    void Vector(const engine::Vector3& v) {
        Float64(v.x);
        Float64(v.y);
        Float64(v.z);
    }
    void Rotation(const engine::Quaternion& q) {
        Float64(q.x);
        Float64(q.y);
        Float64(q.z);
        Float64(q.w);
    }
    void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Past the end it reads zero bytes: the readers are for checked payloads, and a short one must not read
// beyond its span.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint32_t UInt32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(Next()) << (8 * i);
        return value;
    }
    int32_t Int32() { return static_cast<int32_t>(UInt32()); }
    float Float64() {
        uint64_t bits = 0;
        // Each byte is widened to 64 bits before the shift, which goes up to 56 and would exceed
        // the width of an int.
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Next()) << (8 * i);
        return static_cast<float>(std::bit_cast<double>(bits));
    }
    engine::Vector3 Vector() {
        engine::Vector3 v;
        v.x = Float64();
        v.y = Float64();
        v.z = Float64();
        return v;
    }
    engine::Quaternion Rotation() {
        engine::Quaternion q;
        q.x = Float64();
        q.y = Float64();
        q.z = Float64();
        q.w = Float64();
        return q;
    }

private:
    uint8_t Next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

std::span<const uint8_t> TextBytes(const std::string& text) {
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string_view TextOf(std::span<const uint8_t> bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A frame whose payload is one 32-bit word.
std::vector<uint8_t> WordFrame(DataType type, uint32_t word) {
    Writer writer(type, 4);
    writer.UInt32(word);
    return writer.Take();
}

bool HasHead(std::span<const uint8_t> bytes) {
    const std::string& head = ARGameConfig::head;
    // The length is compared first, because std::equal takes only the start of the second range
    // and would read past a shorter one.
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

}  // namespace

std::vector<uint8_t> ArFrame::Build(DataType type, std::span<const uint8_t> payload) {
    Writer writer(type, payload.size());
    writer.Bytes(payload);
    return writer.Take();
}

std::vector<uint8_t> ArFrame::Postion(const engine::Vector3& position, const engine::Quaternion& rotation) {
    Writer writer(DataType::Postion, 60);
    // The frame carries the number from before the increment, so successive Postion frames are
    // numbered in the order they are built.
    writer.Int32(ARGameConfig::msgId++);
    writer.Vector(position);
    writer.Rotation(rotation);
    return writer.Take();
}

std::vector<uint8_t> ArFrame::SyncServer(uint32_t serverId) {
    return WordFrame(DataType::SyncServer, serverId);
}

std::vector<uint8_t> ArFrame::UserInfo(const ArUser& user) {
    // The temporary JSON string lives until the end of this statement, and Build has copied its
    // bytes by then.
    return Build(DataType::UserInfo, TextBytes(user.ToJson()));
}

std::vector<uint8_t> ArFrame::Shoot(const engine::Vector3& origin, const engine::Vector3& hitPos) {
    Writer writer(DataType::Shoot, 48);
    writer.Vector(origin);
    writer.Vector(hitPos);
    return writer.Take();
}

std::vector<uint8_t> ArFrame::Hit(const ArHitData& hit) {
    return Build(DataType::Hit, TextBytes(hit.ToJson()));
}

std::vector<uint8_t> ArFrame::StartCounter(float secondsLeft) {
    // A countdown is a few seconds; anything outside int32 milliseconds (or NaN) is clamped, never UB.
    const double ms = std::trunc(static_cast<double>(secondsLeft * 1000.0f));
    // A NaN keeps this 0, since it fails both comparisons and the last branch excludes it. As a
    // normal case, 2.5 seconds become 2500, which ReadStartCounter turns back into 2.5.
    int32_t value = 0;
    if (ms >= std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    else if (ms <= std::numeric_limits<int32_t>::min())
        value = std::numeric_limits<int32_t>::min();
    else if (!std::isnan(ms))
        value = static_cast<int32_t>(ms);
    return WordFrame(DataType::StartCounter, static_cast<uint32_t>(value));
}

std::vector<uint8_t> ArFrame::Ready(int32_t playerCount) {
    return WordFrame(DataType::Ready, static_cast<uint32_t>(playerCount));
}

std::vector<uint8_t> ArFrame::Discovery(uint32_t ownId) {
    // The datagram is a bare header: the announced id is its sender field, where CheckDiscovery
    // reads it.
    return Writer(DataType::Broadcast, 0, ownId).Take();
}

// Checks run from cheap to costly, and each relies on the ones before it. Only the first two
// failures are logged; later ones drop the frame silently.
std::optional<ArFrame::Received> ArFrame::Check(uint32_t sessionId, std::span<const uint8_t> frame) {
    if (frame.size() < kMinLogged) {
        engine::Log::Info("AR: 长度不够");
        return std::nullopt;
    }
    if (!HasHead(frame)) {
        engine::Log::Info("AR: 格式不对");
        return std::nullopt;
    }
    // The subspan and the header reads below need a whole header, which this line ensures whatever
    // the value of kMinLogged.
    if (frame.size() < kHeaderSize) return std::nullopt;
    Reader header(frame.subspan(kTypeOffset));
    const int32_t type = header.Int32();
    const uint32_t sender = header.UInt32();
    // A frame must name the session it arrived on as its sender. The type is signed, so negative
    // values are excluded before it serves as an index.
    if (sender != sessionId || type < 0 || type > kLastType) return std::nullopt;
    Received received;
    received.type = static_cast<DataType>(type);
    received.sender = sender;
    received.payload = frame.subspan(kHeaderSize);
    // This is a minimum, not an exact size: surplus bytes pass, and the readers of fixed fields
    // ignore them.
    if (received.payload.size() < kMinPayload[type]) return std::nullopt;
    if (received.type == DataType::UserInfo) {
        received.user = ArUser::FromJson(TextOf(received.payload));
        if (!received.user) return std::nullopt;
    } else if (received.type == DataType::Hit) {
        received.hit = ArHitData::FromJson(TextOf(received.payload));
        if (!received.hit) return std::nullopt;
    }
    return received;
}

ArFrame::PostionData ArFrame::ReadPostion(std::span<const uint8_t> payload) {
    Reader reader(payload);
    // Fields are read in the order Postion writes them; the two functions have to change together.
    PostionData data;
    data.number = reader.Int32();
    data.position = reader.Vector();
    data.rotation = reader.Rotation();
    return data;
}

ArFrame::ShootData ArFrame::ReadShoot(std::span<const uint8_t> payload) {
    Reader reader(payload);
    ShootData data;
    data.origin = reader.Vector();
    data.hitPos = reader.Vector();
    return data;
}

uint32_t ArFrame::ReadSyncServer(std::span<const uint8_t> payload) { return Reader(payload).UInt32(); }

float ArFrame::ReadStartCounter(std::span<const uint8_t> payload) {
    // Milliseconds back to seconds; the signed read keeps a negative value negative.
    return static_cast<float>(Reader(payload).Int32()) * 0.001f;
}

int32_t ArFrame::ReadReady(std::span<const uint8_t> payload) { return Reader(payload).Int32(); }

std::optional<uint32_t> ArFrame::CheckDiscovery(std::span<const uint8_t> datagram, uint32_t ownId,
                                                std::optional<uint32_t> sourceId) {
    if (datagram.size() < kHeaderSize || !HasHead(datagram)) return std::nullopt;
    Reader header(datagram.subspan(kTypeOffset));
    if (header.Int32() != static_cast<int32_t>(DataType::Broadcast)) return std::nullopt;
    const uint32_t id = header.UInt32();
    // Drops this phone's own broadcast, a source without a known id, an id that does not belong to
    // its source, and a peer already acknowledged. Until usersAck lists a peer, each of its
    // datagrams is accepted again, so the caller must expect repeats.
    if (id == ownId || !sourceId || *sourceId != id || ARGameConfig::usersAck.IsAcked(id))
        return std::nullopt;
    return id;
}

}  // namespace game
