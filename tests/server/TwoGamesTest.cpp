/*
 * Runs real game processes from JSON scenarios and judges them by their exit codes and the lines
 * they print. Each test builds a list of steps, hands it to Launch, waits for a line or for the
 * exit, then searches the collected output. In these runs a scenario that reaches its quit step or
 * its end exits with 0, an expired wait gives 1 and a refused scenario gives 2. Tests that need a
 * server start their own ServerProcess first, point the game at its base address and stop it last,
 * once the games have ended.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "src/net/HttpNetWork.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/TwoGames.h"
#include "tests/support/ChildProcess.h"

namespace server_test {
namespace {

using game::HttpNetWork;
using game::NetCallback;
using nlohmann::json;
using testing_support::ChildProcess;

TEST_F(TwoGamesTest, TwoProcessesLogInAndHostOnTheirOwnPortsAndAThirdLogsATakenOne) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--memory"}, error)) << error;
    // The ports are picked before any host binds one, so two picks could be equal. The next check
    // stops the test then, since the second host could not serve.
    const int ports[] = {net_testing::ClosedPort(), net_testing::ClosedPort()};
    ASSERT_NE(ports[0], ports[1]);

    // Each host serves until a phone asks to join; the third is given the first one's port.
    ChildProcess hosts[2];
    // Both hosts are launched before either is waited for, so they start up side by side and hold
    // their ports at the same time.
    for (int i = 0; i < 2; ++i) {
        const std::string served = "MyHttpServer: serving on 127.0.0.1:" + std::to_string(ports[i]);
        Launch(
            hosts[i], "host" + std::to_string(i), Settings(server.BaseAddress(), ports[i]),
            ToHosting(served, json::array({{{"wait_log", "收到的请求地址: /room/join"}, {"timeout", 60}}})));
    }
    // The third game may start only after both hosts report serving. Earlier, ports[0] could still
    // be free and the third would take it instead of logging the failure.
    for (ChildProcess& host : hosts)
        ASSERT_TRUE(host.WaitFor("MyHttpServer: serving on", 60000)) << host.Output();
    ChildProcess third;
    Launch(third, "third", Settings(server.BaseAddress(), ports[0]),
           ToHosting("cannot serve on 127.0.0.1:" + std::to_string(ports[0]), json::array({{{"quit", 0}}})));
    // A taken port doesn't end the run: the third game logs it, goes on to its quit step and exits
    // with 0.
    EXPECT_EQ(third.WaitExit(60000), 0) << third.Output();

    // Both hosts still serve: a join reaches each and is answered as on a server without a room.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // localIP is static, so this one assignment directs the join sent on the next line. It has
        // to be set again for each host.
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(ports[i]);
        const game::NetResponse joined = Send([](HttpNetWork& net, NetCallback done) { net.JoinRoom(done); });
        EXPECT_FALSE(joined.IsError) << hosts[i].Output();
        EXPECT_NE(joined.Data.find("1001"), std::string::npos) << joined.Data;
        // The join just sent is what the host's last wait_log looks for, so the host ends by
        // itself. Without the join that wait would expire and the exit code would not be 0.
        EXPECT_EQ(hosts[i].WaitExit(10000), 0) << hosts[i].Output();
    }
    for (const ChildProcess* game : {&hosts[0], &hosts[1], &third}) {
        const std::string output = game->Output();
        EXPECT_NE(output.find("Login: logged in as"), std::string::npos) << output;
        EXPECT_NE(output.find("Scenario: step 3 (press"), std::string::npos) << output;
        EXPECT_NE(output.find("Scenario: step 4 (release"), std::string::npos) << output;
    }
    EXPECT_NE(hosts[0].Output().find("Scenario: every step done"), std::string::npos);
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output();
}

// Steps are numbered from 1 over the outer array, and on_message steps count too. Here 1 and 2
// register reactions, 3 and 4 send the pings, 5 waits for a log line, 6 for the file and 7 for a
// line that never comes. Steps inside a reaction have their own numbering, hence "reaction step 1"
// in the output.
TEST_F(TwoGamesTest, AnExpiredWaitEndsTheRunNamingItsStepAMessageRepeatsItsReactionAndAFileWaitHolds) {
    ChildProcess game;
    const std::string go = scratch_ + "/go";
    const json scenario = {
        {"frames", {{"fixed_step", 0.05}}},
        {"steps",
         json::array({
             {{"on_message", "Scenario_Ping"}, {"steps", json::array({{{"send", "Msg_StopServer"}}})}},
             {{"on_message", "Scenario_Ping"},
              {"times", 1},
              {"steps", json::array({{{"send", "Scenario_FirstPing"}}})}},
             {{"send", "Scenario_Ping"}},
             {{"send", "Scenario_Ping"}},
             {{"wait_log", "Stop server!!!!!!!!!!!!!"}},
             {{"wait_file", go}, {"timeout", 60}},
             {{"wait_log", "a line nobody writes"}, {"timeout", 1}},
         })}};
    Launch(game, "alone", nullptr, scenario);
    ASSERT_TRUE(game.WaitFor("Scenario: step 5 (wait_log", 30000)) << game.Output();
    // Gives the game time to run on past step 6 if the file wait did not hold. Checked at once,
    // the missing line would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(game.Output().find("Scenario: step 6 (wait_file"), std::string::npos) << "no file yet";
    // A write into a connection its peer closed raises SIGPIPE: the game takes it as the write's error.
    ASSERT_EQ(kill(game.Pid(), SIGPIPE), 0);
    // The result is ignored on purpose: this is a pause of up to 300 ms in which the signal could
    // end the game, before Running() is asked.
    game.WaitExit(300);
    ASSERT_TRUE(game.Running()) << "ended by the signal: " << game.Output();
    // The temporary stream creates the file and closes it at the end of the statement. It stays
    // empty, so its existence alone must satisfy step 6.
    std::ofstream(go) << "";
    // With the file there, only step 7 is left. Its one-second wait expires and makes the exit
    // code 1.
    EXPECT_EQ(game.WaitExit(30000), 1) << game.Output();
    const std::string output = game.Output();
    EXPECT_NE(output.find("Scenario: step 6 (wait_file " + go + ") done"), std::string::npos) << output;
    EXPECT_NE(output.find("Scenario: step 7 (wait_log a line nobody writes) was not met within 1 s"),
              std::string::npos)
        << output;
    // Counts how often a reaction sent the given message. Two pings give 2 for the unlimited
    // reaction and 1 for the one with "times" 1.
    auto reactions = [&output](const std::string& sent) {
        size_t count = 0;
        const std::string line = "reaction step 1 (send " + sent;
        for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(reactions("Msg_StopServer"), 2u) << output;
    EXPECT_EQ(reactions("Scenario_FirstPing"), 1u) << "a reaction of one time ran once\n" << output;
}

TEST_F(TwoGamesTest, AFramesStepTurnsFullSpeedFramesIntoRealTimeOnes) {
    // Half a second a frame at full speed, the first half minute of the scenario's clock passes at once; from
    // the "frames" step on, a second of that clock is a second of the wall's.
    ChildProcess game;
    // At 0.5 s a frame, the 30 s before the first send are 60 frames, run without pacing. The 2 s
    // before quit come after the "frames" step and take 2 s of wall time.
    const json scenario = {{"frames", {{"fixed_step", 0.5}}},
                           {"steps", json::array({
                                         {{"send", "Scenario_Ping"}, {"after", 30}},
                                         {{"frames", "real"}},
                                         {{"quit", 0}, {"after", 2}},
                                     })}};
    const auto start = std::chrono::steady_clock::now();
    Launch(game, "pacing", nullptr, scenario);
    EXPECT_EQ(game.WaitExit(60000), 0) << game.Output();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 2.0) << "the last two seconds ran in real time";
    // Were the first part paced as well, the run would need at least 30 + 2 = 32 s, so staying
    // under 30 tells the two cases apart. Process start-up counts towards this limit too.
    EXPECT_LT(seconds, 30.0) << "the first thirty did not";
    EXPECT_NE(game.Output().find("Scenario: step 2 (frames real) done"), std::string::npos) << game.Output();
}

// Checks order by position in the output: the 200 answer and its handling must both be printed
// before the wait_network step reports done.
TEST_F(TwoGamesTest, ANetworkWaitEndsOnceTheRequestsSentHaveTheirAnswers) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--memory"}, error)) << error;
    const std::string sent = "Send:" + server.BaseAddress() + "notice/info_";
    ChildProcess game;
    const json scenario = {{"frames", {{"fixed_step", 0.05}}},
                           {"steps", json::array({
                                         {{"wait_log", sent}},
                                         {{"wait_network", "idle"}},
                                         {{"quit", 0}},
                                     })}};
    Launch(game, "waiting", {{"server_base_address", server.BaseAddress()}}, scenario);
    EXPECT_EQ(game.WaitExit(30000), 0) << game.Output();
    const std::string output = game.Output();
    const size_t answered = output.find("POST " + server.BaseAddress() + "notice/info -> 200");
    const size_t waited = output.find("step 2 (wait_network idle) done");
    // This has to be asserted first. npos is the largest size_t, so a missing "done" line would
    // let the comparisons below pass for any answer found. A missing answer, in turn, makes them
    // fail by itself.
    ASSERT_NE(waited, std::string::npos) << output;
    EXPECT_LT(answered, waited) << output;
    EXPECT_LT(output.find("DeCompress_" + server.BaseAddress() + "notice/info_"), waited)
        << "the answer was handled too";
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output();
}

TEST_F(TwoGamesTest, AScenarioWithAMisusedKeyIsRefusedNamingTheStep) {
    // Each row holds one bad step and a part of the message it must cause. Some rows leave out the
    // "step 1 (...)" prefix and match only the rule's text.
    const struct {
        const char* name;
        json step;
        const char* says;
    } cases[] = {
        {"a payload beside a click",
         {{"click", "LicenseWindow/Panel/BtnAccept"}, {"payload", 1}},
         "step 1 (click LicenseWindow/Panel/BtnAccept): \"payload\" is a whole number, on an on_message step "
         "only"},
        {"a payload that is no whole number",
         {{"on_message", "Msg_X"}, {"payload", "one"}, {"steps", json::array()}},
         "\"payload\" is a whole number"},
        {"a reaction of no times",
         {{"on_message", "Msg_X"}, {"times", 0}, {"steps", json::array()}},
         "\"times\" is a whole number from 1, on an on_message step only"},
        {"a type without its text",
         {{"type", "betWindow/SetBet"}},
         "step 1 (type betWindow/SetBet): needs the \"text\""},
        {"a key a phone does not have", {{"key", "home"}}, "step 1 (key home): unusable value"},
        {"frames of no known pace", {{"frames", "fast"}}, "step 1 (frames fast): unusable value"},
        {"a capture without a name", {{"capture", ""}}, "step 1 (capture ): unusable value"},
        {"a network wait for no idle",
         {{"wait_network", "busy"}},
         "step 1 (wait_network busy): unusable value"},
        {"a dismiss beside a wait",
         {{"wait_window", "Tabs"}, {"dismiss", true}},
         "step 1 (wait_window Tabs): \"dismiss\" is true or false, on a click step only"},
        {"a pose of four numbers", {{"pose", "0,0,0,10"}}, "step 1 (pose 0,0,0,10): unusable value"},
        {"a point off the screen",
         {{"press", {{"screen", {0.5, 1.5}}}}},
         "step 1 (press {\"screen\":[0.5,1.5]}): unusable value"},
        {"a point from two places",
         {{"release", {{"screen", {0.5, 0.5}}, {"sight", {0, 0}}}}},
         "step 1 (release {\"screen\":[0.5,0.5],\"sight\":[0,0]}): unusable value"},
        {"an aim without the object its line passes",
         {{"aim", "qPool"}},
         "step 1 (aim qPool): \"through\" names the object the line passes, on an aim step only"},
        {"a through beside a pose",
         {{"pose", "0,0,0,10,0"}, {"through", "zhongxindian"}},
         "\"through\" names the object the line passes, on an aim step only"},
        {"an aim through nothing", {{"aim", "qPool"}, {"through", ""}}, "\"through\" names the object"},
        {"a pose as an array",
         {{"pose", json::array({0, 0, 0, 10, 0})}},
         "step 1 (pose [0,0,0,10,0]): unusable value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess game;
        // The bad step is the only one in its scenario, which is why the messages speak of step 1.
        // No server is started and no settings are passed, as the refusal needs neither.
        Launch(game, "refused", nullptr, {{"steps", json::array({c.step})}});
        // Exit code 2 separates a refused scenario from one that ran and failed a wait, which ends
        // with 1.
        EXPECT_EQ(game.WaitExit(30000), 2) << game.Output();
        EXPECT_NE(game.Output().find(c.says), std::string::npos) << game.Output();
    }
}

}  // namespace
}  // namespace server_test
