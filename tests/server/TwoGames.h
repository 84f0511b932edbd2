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

    // Starts the game as `name` for at most `seconds`; `settings` and `steps` go into its files. Headless,
    // unless `screenshots` names the folder for the pictures of its window (on the display of DISPLAY).
    void Launch(ChildProcess& game, const std::string& name, const json& settings, const json& scenario,
                int seconds = 120, const std::string& screenshots = "") {
        const std::string dir = scratch_ + "/" + name;
        std::filesystem::create_directories(dir + "/data");
        std::ofstream(dir + "/settings.json") << settings.dump();
        std::ofstream(dir + "/scenario.json") << scenario.dump();
        std::vector<std::string> args = {"--seconds",  std::to_string(seconds), "--data-dir", dir + "/data",
                                         "--scenario", dir + "/scenario.json"};
        std::vector<std::string> env;
        if (screenshots.empty()) {
            args.push_back("--headless");
        } else {
            args.push_back("--screenshots");
            args.push_back(screenshots);
            // A device that plays nowhere, so the mixer runs as in play; the window's system libraries (the
            // session bus, the GL drivers) keep allocations to exit that a sanitizer build's leak check
            // cannot attribute, as in the desktop suite.
            const char* asan = getenv("ASAN_OPTIONS");
            env = {"SDL_AUDIODRIVER=dummy",
                   std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
        }
        if (!settings.is_null()) {
            args.push_back("--settings");
            args.push_back(dir + "/settings.json");
        }
        std::string error;
        ASSERT_TRUE(game.Start(GAME_APP_PROGRAM, args, error, env)) << error;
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

    // On each duel turn of the match's player `index` (0: none) the phone draws, holds the sight once it aims
    // and lets go `off` pixels from the sight centre; with `shots`, only on his first that many turns (his
    // clock ends the rest).
    static json OnEachTurn(int index, int off = 0, int shots = 0) {
        json reaction = {{"on_message", "Msg_ShowTurnAnim"},
                         {"payload", index},
                         {"steps", json::array({
                                       {{"wait_message", "Msg_WindAnimOver"}, {"timeout", 30}},
                                       {{"press", {{"sight", {0, 0}}}}, {"after", 0.3}},
                                       {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
                                       {{"move", {{"sight", {off, off}}}}, {"after", 0.3}},
                                       {{"release", {{"sight", {off, off}}}}, {"after", 0.5}},
                                   })}};
        if (shots > 0) reaction["times"] = shots;
        return reaction;
    }

    // The first start of a new player on to the home screen: the agreement, the guest login and the tutorial
    // played to its end, shooting on each duel turn of player `index` as OnEachTurn does.
    static json ToHome(int index = 0, int off = 0, int shots = 0) {
        static constexpr int kTutorialAim = 432;  // pixels above the sight centre, where the lessons are shot
        json steps = json::array({
            OnEachTurn(index, off, shots),
            {{"click", "LicenseWindow/Panel/BtnAccept"}, {"timeout", 30}},
            {{"wait_log", "Login: logged in as"}, {"timeout", 30}},
        });
        const json tutorialShot = json::array({
            {{"press", {{"sight", {0, kTutorialAim}}}}, {"after", 1}},
            {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
            {{"release", {{"sight", {0, kTutorialAim}}}}, {"after", 0.4}},
        });
        steps.push_back({{"wait_log", "NewFastGuideEvent step--4"}, {"timeout", 40}});
        for (const json& step : tutorialShot) steps.push_back(step);
        steps.push_back({{"wait_log", "NewFastGuideEvent step--7"}, {"timeout", 30}});
        steps.push_back({{"click", "tapArea"}, {"after", 0.5}, {"timeout", 10}});
        steps.push_back({{"wait_log", "NewFastGuideEvent step--8"}, {"timeout", 30}});
        for (const json& step : tutorialShot) steps.push_back(step);
        steps.push_back({{"click", "TipsSingleButtonWindow/Bg/Button"}, {"timeout", 30}});
        return steps;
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
    // Every "read" step's text for `path`, in order.
    static std::vector<std::string> Readings(const std::string& output, const std::string& path) {
        std::vector<std::string> texts;
        const std::string marker = "Scenario: " + path + " reads \"";
        for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
            const size_t from = at + marker.size();
            texts.push_back(output.substr(from, output.find('"', from) - from));
        }
        return texts;
    }
    // What a "read" step logged for `path`, the first reading; "<not read>" when none.
    static std::string Read(const std::string& output, const std::string& path) {
        const std::vector<std::string> texts = Readings(output, path);
        return texts.empty() ? "<not read>" : texts.front();
    }

    std::string scratch_;
};

}  // namespace server_test
