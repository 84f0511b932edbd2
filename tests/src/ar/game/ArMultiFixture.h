#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/ar/lan/DataType.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/src/ar/lan/KcpUdpSupport.h"

namespace game {
class ARWorldMapController;
}

namespace ar_test {

// Another phone on 127.0.0.1, scripted by the test: a KCP engine on its own socket (its session socket in the
// game's loopback table) and its discovery socket. Datagrams arrive on the sockets' threads; the engine is
// driven on the test's thread by Pump.
class ScriptedPhone {
public:
    explicit ScriptedPhone(uint32_t id);
    bool Open(int gameSessionPort);
    uint32_t id() const { return id_; }
    int SessionPort() const { return peer_.Port(); }
    int DiscoveryPort() const { return discovery_.Port(); }

    // A frame of `type` from this phone, the payload after the header.
    std::vector<uint8_t> Frame(game::DataType type, std::span<const uint8_t> payload = {}) const;
    void Send(const std::vector<uint8_t>& frame);
    void SendFrame(game::DataType type, std::span<const uint8_t> payload = {}) { Send(Frame(type, payload)); }
    void SendText(game::DataType type, const std::string& text);
    // Its discovery datagram (or any bytes) to the game's discovery port.
    void Announce(int gameDiscoveryPort, const std::vector<uint8_t>& datagram);

    // Feeds received datagrams to the engine and collects whole frames.
    void Pump();
    // Frames received so far (all, or of one type).
    size_t Received(game::DataType type) const;
    std::vector<std::vector<uint8_t>> Frames(game::DataType type) const;
    size_t DiscoveryHeard() const;

private:
    uint32_t id_;
    kcp_testing::UdpPeer peer_;
    std::vector<std::vector<uint8_t>> frames_;
    mutable std::mutex mutex_;
    size_t discoveryHeard_ = 0;  // under mutex_
    engine::UdpSocket discovery_;
};

// Four little-endian bytes.
std::vector<uint8_t> Int32Payload(int32_t value);

// The multi-player AR game of this phone (loopback id kOwn) with the scripted phones kLow (below it: the
// server when both are ready) and kHigh in its table, on free loopback ports from the settings.
class ArMultiTest : public ArTest {
protected:
    static constexpr uint32_t kOwn = 50;
    static constexpr uint32_t kLow = 20;
    static constexpr uint32_t kHigh = 90;

    void SetUp() override;
    void TearDown() override;

    // Fresh scripted phones (a new game's engines start their sequences anew) in the loopback table.
    void NewPhones();
    // The controller made as the choice window makes it, and its first frame stepped.
    game::ARWorldMapController* Create();
    game::ARWorldMapController* Controller();
    // Frames while the phones pump, until `done` or `limitMs` of real time.
    bool Await(const std::function<bool()>& done, int limitMs = 15000);
    // The phones pump, no frame is stepped, until `done` or `limitMs` of real time.
    bool Settle(const std::function<bool()>& done, int limitMs = 10000);
    // Frames for `seconds` of game time, the phones pumping.
    void Run(float seconds);
    // `phone` announced and its record delivered and acknowledged: a peer of the game.
    bool Join(ScriptedPhone& phone, const std::string& name = "", int bow = 101, int arrow = 201);
    // Both ready with the peers' counts sent, the election done.
    bool ReadyAll(std::initializer_list<ScriptedPhone*> phones);
    // A server elected, reference point reported and the countdown run until the match started.
    bool StartMatch(std::initializer_list<ScriptedPhone*> phones);

    std::unique_ptr<ScriptedPhone> low;
    std::unique_ptr<ScriptedPhone> high;
    int sessionPort = 0;
    int discoveryPort = 0;
};

}  // namespace ar_test
