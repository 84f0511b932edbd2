#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/engine/net/NetTestSupport.h"
#include "tests/server/GameRoad.h"
#include "tests/support/ChildProcess.h"

namespace server_test {

// Game processes of the build, each with a data folder, settings file and scenario of its own in a scratch
// folder removed at the end.
class TwoGamesTest : public GameRoadTest {
protected:
    using json = nlohmann::json;
    using ChildProcess = testing_support::ChildProcess;

    void SetUp() override {
        GameRoadTest::SetUp();
        char pattern[] = "/tmp/two-games-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch_);
        GameRoadTest::TearDown();
    }

    // Starts the game headless as `name` for at most `seconds`; `settings` and `steps` go into its files.
    void Launch(ChildProcess& game, const std::string& name, const json& settings, const json& scenario,
                int seconds = 120) {
        const std::string dir = scratch_ + "/" + name;
        std::filesystem::create_directories(dir + "/data");
        std::ofstream(dir + "/settings.json") << settings.dump();
        std::ofstream(dir + "/scenario.json") << scenario.dump();
        std::vector<std::string> args = {"--headless",  "--seconds",  std::to_string(seconds), "--data-dir",
                                         dir + "/data", "--scenario", dir + "/scenario.json"};
        if (!settings.is_null()) {
            args.push_back("--settings");
            args.push_back(dir + "/settings.json");
        }
        std::string error;
        ASSERT_TRUE(game.Start(GAME_APP_PROGRAM, args, error)) << error;
    }

    static json Settings(const std::string& server, int hostPort) {
        return {
            {"server_base_address", server},
            {"wifi",
             {{"address", "127.0.0.1"},
              {"host_port", hostPort},
              {"receive_port", net_testing::ClosedPort()},
              {"announce", json::array({{{"address", "127.0.0.1"}, {"port", net_testing::ClosedPort()}}})},
              {"reachability", "online"}}}};
    }

    // Through the fresh-install agreement to the guest login, then the touch and the server start.
    static json ToHosting(const std::string& served, const json& rest) {
        json steps = json::array({
            {{"click", "LicenseWindow/Panel/BtnAccept"}, {"timeout", 30}},
            {{"wait_log", "Login: logged in as"}, {"timeout", 30}},
            {{"press", {{"sight", {0, 200}}}}, {"after", 0.2}},
            {{"release", {{"sight", {0, 200}}}}, {"after", 0.3}},
            {{"send", "Msg_StartServer"}},
            {{"wait_log", served}, {"timeout", 10}},
        });
        for (const json& step : rest) steps.push_back(step);
        return {{"frames", "real"}, {"steps", steps}};
    }

    // The run ended by itself with 0, no wait of its scenario expired and none of `faults` was logged.
    static void ExpectCleanEnd(ChildProcess& game, int limitMs,
                               std::initializer_list<const char*> faults = {}) {
        EXPECT_EQ(game.WaitExit(limitMs), 0) << game.Output();
        const std::string output = game.Output();
        EXPECT_EQ(output.find("was not met within"), std::string::npos) << output;
        for (const char* fault : faults)
            EXPECT_EQ(output.find(fault), std::string::npos) << fault << "\n" << output;
    }
    // What a "read" step logged for `path`.
    static std::string Read(const std::string& output, const std::string& path) {
        const std::string marker = "Scenario: " + path + " reads \"";
        const size_t at = output.find(marker);
        if (at == std::string::npos) return "<not read>";
        const size_t from = at + marker.size();
        return output.substr(from, output.find('"', from) - from);
    }

    std::string scratch_;
};

}  // namespace server_test
