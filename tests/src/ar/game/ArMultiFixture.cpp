/*
 * Drives the multi-player AR game against two scripted phones inside one process, over real
 * loopback sockets. SetUp picks the game's ports, opens the phones and writes the peer table into
 * the settings, which has to happen before Create starts the controller. Tests then go through
 * Join, ReadyAll and StartMatch in that order, as each relies on the state reached by the one
 * before. The waiting helpers pump the phones on the test's thread, since their replies are not
 * collected otherwise.
 */
#include "tests/src/ar/game/ArMultiFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/game/multi/ArUser.h"
#include "src/ar/lan/ArFrame.h"
#include "src/ar/lan/KcpManager.h"
#include "src/ar/lan/LocalTimer.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/GameShare.h"
#include "tests/support/FrameDriver.h"

namespace ar_test {

using testing_support::FrameDriver;

ScriptedPhone::ScriptedPhone(uint32_t id) : id_(id), peer_(id) {}

bool ScriptedPhone::Open(int gameSessionPort) {
    if (!peer_.Open(gameSessionPort) || !discovery_.Open(0, "127.0.0.1")) return false;
    // The callback runs on the socket's thread, hence the lock around the counter. It captures
    // this, so the phone must stay at one address; discovery_ is the last member and is therefore
    // destroyed before the mutex and the counter.
    return discovery_.StartReceive([this](const engine::Datagram&) {
        std::lock_guard lock(mutex_);
        ++discoveryHeard_;
    });
}

std::vector<uint8_t> ScriptedPhone::Frame(game::DataType type, std::span<const uint8_t> payload) const {
    std::vector<uint8_t> frame = game::ArFrame::Build(type, payload);
    // Replaces the id that Build wrote with this phone's, lowest byte first: 90 becomes 5A 00 00
    // 00. Without it the frame would not name this phone as its sender.
    for (size_t i = 0; i < 4; ++i) frame[game::ArFrame::kIdOffset + i] = static_cast<uint8_t>(id_ >> (8 * i));
    return frame;
}

void ScriptedPhone::Send(const std::vector<uint8_t>& frame) { peer_.kcp().Send(frame); }

void ScriptedPhone::SendText(game::DataType type, const std::string& text) {
    SendFrame(type, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void ScriptedPhone::Announce(int gameDiscoveryPort, const std::vector<uint8_t>& datagram) {
    discovery_.SendTo("127.0.0.1", gameDiscoveryPort,
                      std::string_view(reinterpret_cast<const char*>(datagram.data()), datagram.size()));
}

void ScriptedPhone::Pump() {
    // The clock is cut to the 32 bits the engine takes. Recv is repeated until it is empty, as one
    // pump can complete several frames.
    peer_.Pump(static_cast<uint32_t>(game::LocalTimer::GetTimeStamp()));
    while (auto message = peer_.kcp().Recv()) frames_.emplace_back(message->begin(), message->end());
}

std::vector<std::vector<uint8_t>> ScriptedPhone::Frames(game::DataType type) const {
    std::vector<std::vector<uint8_t>> found;
    for (const auto& frame : frames_) {
        if (frame.size() < game::ArFrame::kHeaderSize) continue;
        // The type is a little-endian integer in bytes 9 to 12; the size check above keeps these
        // reads inside the frame.
        const int32_t t = static_cast<int32_t>(frame[9] | frame[10] << 8 | frame[11] << 16 | frame[12] << 24);
        if (t == static_cast<int32_t>(type)) found.push_back(frame);
    }
    return found;
}

size_t ScriptedPhone::Received(game::DataType type) const { return Frames(type).size(); }

size_t ScriptedPhone::DiscoveryHeard() const {
    std::lock_guard lock(mutex_);
    return discoveryHeard_;
}

void ArMultiTest::SetUp() {
    ArTest::SetUp();
    game::GameShare::CurMode = 7;
    sessionPort = kcp_testing::FreeLoopbackPort();
    discoveryPort = kcp_testing::FreeLoopbackPort();
    NewPhones();
}

// Replacing the phones changes their ports, so the table is written again, in the form
// "20=5001/5002,90=5003/5004" (session port, then discovery port).
void ArMultiTest::NewPhones() {
    low = std::make_unique<ScriptedPhone>(kLow);
    high = std::make_unique<ScriptedPhone>(kHigh);
    ASSERT_TRUE(low->Open(sessionPort) && high->Open(sessionPort));
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetInt("lan.loopbackId", static_cast<int>(kOwn));
    settings.SetInt("lan.sessionPort", sessionPort);
    settings.SetInt("lan.discoveryPort", discoveryPort);
    std::string peers;
    for (ScriptedPhone* phone : {low.get(), high.get()})
        peers += (peers.empty() ? "" : ",") + std::to_string(phone->id()) + "=" +
                 std::to_string(phone->SessionPort()) + "/" + std::to_string(phone->DiscoveryPort());
    settings.SetString("lan.loopbackPeers", peers);
}

void ArMultiTest::TearDown() {
    // The network manager is a singleton and would run on into the next test, so it is stopped
    // before the phones it talks to go away.
    game::KcpManager::getInstance().destroy();
    low.reset();
    high.reset();
    ArTest::TearDown();
}

game::ARWorldMapController* ArMultiTest::Create() {
    engine::GameObject* made = game::ManagerScene::CreateController(game::ManagerScene::MultiAr);
    if (!made) return nullptr;
    FrameDriver::Step();
    return Controller();
}

// Null when there is no current controller or when another one, such as the lobby's, is current.
game::ARWorldMapController* ArMultiTest::Controller() {
    engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
    return controller ? controller->GetComponent<game::ARWorldMapController>() : nullptr;
}

bool ArMultiTest::Await(const std::function<bool()>& done, int limitMs) {
    return FrameDriver::PumpUntil(
        [&] {
            low->Pump();
            high->Pump();
            return done();
        },
        limitMs);
}

bool ArMultiTest::Settle(const std::function<bool()>& done, int limitMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (true) {
        low->Pump();
        high->Pump();
        // The condition is tested before the deadline, so it is checked at least once, even with a
        // limit of 0.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ArMultiTest::Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: with frames of 1/60 s, 0.1 s may come out as 5.999
    // and still gives 6.
    const int frames = static_cast<int>(seconds / FrameDriver::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        low->Pump();
        high->Pump();
        FrameDriver::Step();
    }
    low->Pump();
    high->Pump();
}

bool ArMultiTest::Join(ScriptedPhone& phone, const std::string& name, int bow, int arrow) {
    // Both counts are taken before the sending they belong to, so an earlier frame cannot end the
    // wait. An acknowledged phone gets no answer to its announcement, so a second Join in the same
    // game would time out.
    const size_t infos = phone.Received(game::DataType::UserInfo);
    phone.Announce(discoveryPort, game::ArFrame::Discovery(phone.id()));
    if (!Await([&] { return phone.Received(game::DataType::UserInfo) > infos; })) return false;
    game::ArUser user;
    user.kcpId = phone.id();
    user.deviceName = name;
    user.bow = bow;
    user.arrow = arrow;
    const size_t acks = phone.Received(game::DataType::UserInfoAck);
    phone.SendText(game::DataType::UserInfo, user.ToJson());
    phone.SendFrame(game::DataType::UserInfoAck);
    return Await([&] {
        return phone.Received(game::DataType::UserInfoAck) > acks && game::ARGameConfig::usersAck.IsAcked(phone.id());
    });
}

// 4990 becomes 7E 13 00 00 and -3 becomes FD FF FF FF.
std::vector<uint8_t> Int32Payload(int32_t value) {
    std::vector<uint8_t> bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    return bytes;
}

bool ArMultiTest::ReadyAll(std::initializer_list<ScriptedPhone*> phones) {
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_ARReady);
    // The count includes the game's own phone: two scripted phones send 3. They must have joined,
    // or the election does not happen and the wait fails; a server id of 0 means none is elected
    // yet.
    const std::vector<uint8_t> count = Int32Payload(static_cast<int32_t>(phones.size() + 1));
    for (ScriptedPhone* phone : phones) phone->SendFrame(game::DataType::Ready, count);
    return Await([] { return game::ARGameConfig::self.serverKcpId != 0; });
}

bool ArMultiTest::StartMatch(std::initializer_list<ScriptedPhone*> phones) {
    if (!ReadyAll(phones) || !Await([&] { return Controller() && Controller()->canStart; })) return false;
    // As server the game runs the countdown itself. As client it follows the elected phone, which
    // sends 4.99 s, 2.5 s and 0, the last of which starts the match.
    if (game::ARGameConfig::isServer) {
        game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_ArCountStart);
    } else {
        for (ScriptedPhone* phone : phones)
            if (phone->id() == game::ARGameConfig::self.serverKcpId)
                for (int32_t ms : {4990, 2500, 0}) phone->SendFrame(game::DataType::StartCounter, Int32Payload(ms));
    }
    return Await([] { return game::ARGameConfig::started; }, 10000);
}

}  // namespace ar_test
