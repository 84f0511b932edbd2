#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>

#include "engine/core/Settings.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/server/PlayPath.h"
#include "tests/server/TwoGames.h"

namespace server_test {
namespace {

// Two phones in one simulated AR room on one machine: each game process runs its session layer in loopback
// mode, its data folder's settings naming its own session id, its ports and the other phone's. No game
// server answers: the AR game talks to none. Their match is shortened by a setting so that the whole run
// stays well under a minute. The phone with the lower id hosts.
class ArPhonesTest : public TwoGamesTest {
protected:
    static constexpr int kHost = 0;
    static constexpr int kClient = 1;
    static constexpr int kIds[2] = {101, 202};
    static constexpr const char* kNames[2] = {"east", "west"};
    static constexpr float kMatchSeconds = 22;
    // Both stand at eye height 3 m apart, facing each other, the phone tipped up so that the arrow's line at
    // full draw (it leaves the bow below and beside the camera) crosses the middle of the other's balloon,
    // which floats 1 m above that phone. The host looks at the floor while it places the shared point.
    static constexpr const char* kPoses[2] = {"0,0,0,-18.5,0.2", "0,0,3,-18.5,180.2"};
    static constexpr const char* kFloor = "0,0,0,40,0";
    static constexpr const char* kReady = "MultiArWindow/readyPanel/ReadyObj/readyBottomBg/btnReady";
    static constexpr const char* kScan = "MultiArWindow/readyPanel/ServerScanObj/";

    void SetUp() override {
        TwoGamesTest::SetUp();
        for (int phone = 0; phone < 2; ++phone) {
            sessionPorts_[phone] = net_testing::ClosedPort();
            discoveryPorts_[phone] = net_testing::ClosedPort();
        }
    }
    void TearDown() override {
        for (ChildProcess& phone : phones_) phone.Stop(SIGTERM);
        window_.Close();
        TwoGamesTest::TearDown();
    }

    // The settings store of `phone`'s data folder, written before it starts.
    void WriteStore(int phone) {
        const int other = 1 - phone;
        const engine::Settings::Values values{
            {"lan.loopbackId", kIds[phone]},
            {"lan.sessionPort", sessionPorts_[phone]},
            {"lan.discoveryPort", discoveryPorts_[phone]},
            {"lan.loopbackPeers", std::to_string(kIds[other]) + "=" + std::to_string(sessionPorts_[other]) +
                                      "/" + std::to_string(discoveryPorts_[other])},
            {"platform.deviceName", std::string(kNames[phone])},
            {"ar.devicePose", std::string(kPoses[phone])},
            {"ar.multiTime", kMatchSeconds},
        };
        const std::string data = scratch_ + "/" + kNames[phone] + "/data";
        std::filesystem::create_directories(data);
        std::ofstream(data + "/" + engine::Settings::kFileName) << engine::Settings::Encode(values);
    }

    // From the start, whose server is out of reach (the AR game needs none), past the connection error to the
    // AR choice, the multi-player game and Ready;
    // the host then scans, places the shared point looking at the floor, turns back and starts the countdown.
    // Then `match`, once the match has begun. A picture of each step where the phones have windows.
    static json Scenario(int phone, const json& match) {
        json steps = json::array({
            {{"wait_window", "TipsSingleButtonWindow"}, {"timeout", 20}},
            {{"show", "ArSelect"}},
            {{"wait_window", "ArSelectWindow/multiBtn"}, {"after", 0.5}, {"timeout", 10}},
            {{"capture", "choice"}},
            {{"click", "ArSelectWindow/multiBtn"}, {"timeout", 10}},
            {{"wait_window", kReady}, {"after", 0.5}, {"timeout", 20}},
            {{"capture", "ready"}},
            {{"click", kReady}, {"timeout", 20}},
            {{"wait_log", "AR: the server is " + std::to_string(kIds[kHost])}, {"timeout", 10}},
        });
        if (phone == kHost) {
            for (const json& step : json::array({
                     {{"click", std::string(kScan) + "btnScan"}, {"timeout", 5}},
                     {{"pose", kFloor}},
                     {{"click", std::string(kScan) + "btnBuild"}, {"timeout", 5}},
                     {{"wait_log", "AR: find arachery icon."}, {"timeout", 5}},
                     {{"capture", "shared-point"}},
                     {{"pose", kPoses[kHost]}},
                     {{"click", std::string(kScan) + "btnPlay"}, {"timeout", 5}},
                 }))
                steps.push_back(step);
        }
        steps.push_back({{"wait_message", "Msg_ARStart"}, {"timeout", 20}});
        steps.push_back({{"capture", "match"}, {"after", 0.2}});
        for (const json& step : match) steps.push_back(step);
        return {{"frames", "real"}, {"steps", steps}};
    }
    // `count` draws in the middle of the screen, each held past full draw and let go, then the second the
    // archer takes to nock the next arrow. A draw while popped does nothing.
    static json Shots(int count) {
        json steps = json::array();
        for (int i = 0; i < count; ++i) {
            steps.push_back({{"press", {{"sight", {0, 0}}}}, {"after", i == 0 ? 0.2 : 1.3}});
            steps.push_back({{"release", {{"sight", {0, 0}}}}, {"after", 3.6}});
            steps.push_back({{"capture", "shot"}, {"after", 0.5}});
        }
        return steps;
    }
    static json Then(json steps, const json& more) {
        for (const json& step : more) steps.push_back(step);
        return steps;
    }

    void Launch2(const json& host, const json& client) {
        for (int phone = 0; phone < 2; ++phone) WriteStore(phone);
        const json launch = {
            {"server_base_address", "http://127.0.0.1:" + std::to_string(net_testing::ClosedPort()) + "/"}};
        for (int phone = 0; phone < 2; ++phone) {
            const json& steps = phone == kHost ? host : client;
            Launch(phones_[phone], kNames[phone], launch, steps, 90, window_.Pictures(kNames[phone]));
        }
    }
    // Both runs end by themselves, and no frame was refused as damaged.
    void ExpectCleanEnds() {
        for (ChildProcess& phone : phones_)
            ExpectCleanEnd(phone, 80000, {"AR: 长度不够", "AR: 格式不对", "recv error:"});
    }
    // The calendar millisecond at which the phone's match began.
    static long long StartedAt(const std::string& output) {
        std::smatch match;
        if (!std::regex_search(output, match, std::regex("AR: the match starts at (\\d+) ms"))) return -1;
        return std::stoll(match[1]);
    }

    PathWindow window_;  // open: each phone in a window of its own
    int sessionPorts_[2] = {};
    int discoveryPorts_[2] = {};
    ChildProcess phones_[2];
};

// The whole match as a path both players walk: once headless and once with each phone in a window of its own
// on one private display, a picture of each step under build/screenshots/ar-multi/<phone>/.
class ArMatchPathTest : public ArPhonesTest, public testing::WithParamInterface<PathForm> {};

TEST_P(ArMatchPathTest, AWholeMatchEndsWithTheSameRanksOnBothPhones) {
    if (!window_.Open(GetParam(), "ar-multi")) return;
    json reads = json::array(
        {{{"wait_window", "MultiArWindow/resultPanel/btnBack"}, {"timeout", kMatchSeconds + 10}}});
    for (const char* row : {"rank1", "rank2"})
        for (const char* part : {"deviceName", "killTxt", "dieTxt"})
            reads.push_back({{"read", std::string("MultiArWindow/resultPanel/root/") + row + "/" + part},
                             {"after", 0.3},
                             {"timeout", 5}});
    // Leaving after the end closes at once: nobody is told.
    const json leave = json::array({
        {{"capture", "result"}},
        {{"click", "MultiArWindow/resultPanel/btnBack"}, {"timeout", 5}},
        {{"wait_log", "AR: the session is closed"}, {"timeout", 1}},
        {{"wait_window", "ArSelectWindow/multiBtn"}, {"timeout", 5}},
        {{"quit", 0}},
    });
    const json match = Then(Then(Shots(3), reads), leave);
    Launch2(Scenario(kHost, match), Scenario(kClient, match));
    ExpectCleanEnds();

    const std::string outputs[2] = {phones_[kHost].Output(), phones_[kClient].Output()};
    std::map<std::string, std::pair<std::string, std::string>> ranks[2];
    for (int phone = 0; phone < 2; ++phone) {
        SCOPED_TRACE(kNames[phone]);
        const std::string& output = outputs[phone];
        EXPECT_NE(output.find("AR: the server is 101"), std::string::npos);
        EXPECT_EQ(output.find("Receive Type: Leave\n"), std::string::npos) << "no goodbye after the end";
        EXPECT_EQ(output.find("no LeaveAck"), std::string::npos);
        for (const char* row : {"rank1", "rank2"}) {
            const std::string at = std::string("MultiArWindow/resultPanel/root/") + row + "/";
            ranks[phone][Read(output, at + "deviceName")] = {Read(output, at + "killTxt"),
                                                             Read(output, at + "dieTxt")};
        }
        for (const char* name : kNames) {
            ASSERT_TRUE(ranks[phone].contains(name)) << output;
            EXPECT_GE(std::atoi(ranks[phone][name].first.c_str()), 1)
                << name << " popped the other's balloon";
        }
    }
    EXPECT_EQ(ranks[kHost], ranks[kClient]) << "the same kills and deaths on both phones";
    const long long host = StartedAt(outputs[kHost]), client = StartedAt(outputs[kClient]);
    ASSERT_GT(host, 0);
    ASSERT_GT(client, 0);
    EXPECT_LE(std::llabs(host - client), 250) << "the phones began within a few frames of each other";
}

INSTANTIATE_PATHS(ArMatchPathTest);

TEST_F(ArPhonesTest, TheClientLeavingMidMatchIsAnnouncedAndTheHostPlaysOn) {
    const json host = json::array({
        {{"wait_window", "MultiArWindow/gamePanel/tipsFrame/SingleTips"}, {"timeout", 20}},
        {{"read", "MultiArWindow/gamePanel/tipsFrame/SingleTips/dest"}, {"after", 0.2}, {"timeout", 1}},
        {{"read", "MultiArWindow/gamePanel/timeTxt"}, {"after", 2}, {"timeout", 1}},
        {{"click", "MultiArWindow/btnClose"}, {"timeout", 5}},
        {{"click", "TipsDoubleButtonWindow/Bg/rightButton"}, {"timeout", 5}},
        {{"wait_window", "ArSelectWindow/multiBtn"}, {"timeout", 5}},
        {{"quit", 0}},
    });
    const json client = json::array({
        {{"click", "MultiArWindow/btnClose"}, {"after", 2}, {"timeout", 5}},
        {{"click", "TipsDoubleButtonWindow/Bg/rightButton"}, {"timeout", 5}},
        // Closed on the host's answer: without one it would close only after 3 s.
        {{"wait_log", "AR: the session is closed"}, {"timeout", 2}},
        {{"wait_window", "ArSelectWindow/multiBtn"}, {"timeout", 5}},
        {{"quit", 0}},
    });
    Launch2(Scenario(kHost, host), Scenario(kClient, client));
    ExpectCleanEnds();
    const std::string hostLog = phones_[kHost].Output(), clientLog = phones_[kClient].Output();
    EXPECT_NE(Read(hostLog, "MultiArWindow/gamePanel/tipsFrame/SingleTips/dest").find(kNames[kClient]),
              std::string::npos)
        << hostLog;
    const std::string clock = Read(hostLog, "MultiArWindow/gamePanel/timeTxt");
    EXPECT_GT(std::atoi(clock.c_str()), 0) << "the host's match runs on: " << clock;
    EXPECT_NE(clientLog.find("Receive Type: LeaveAck"), std::string::npos) << clientLog;
    EXPECT_EQ(clientLog.find("no LeaveAck"), std::string::npos) << "the host's answer closed the client";
}

}  // namespace
}  // namespace server_test
