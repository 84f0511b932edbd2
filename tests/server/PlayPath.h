#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/ServerProcess.h"
#include "tests/server/TwoGames.h"
#include "tests/support/XvfbDisplay.h"

namespace server_test {

// The two ways a path is played: by the game program without a window, driven by touches and time, or in
// its desktop window on a private Xvfb display, each "capture" step writing a picture a person can look at.
enum class PathForm { Headless, Window };

// The window form's private Xvfb display and picture folder build/screenshots/<path>; nothing in the headless
// form. Game processes started while it is open draw on that display.
class PathWindow {
public:
    // In the window form starts the display and empties the picture folder. False when the test cannot go on:
    // skipped where Xvfb is not installed, failed where the display does not come up.
    bool Open(PathForm form, const std::string& path);
    void Close() { display_.Stop(); }
    // The folder for the pictures of `part` ("host", "start-1"); empty in the headless form, where the game
    // runs without a window.
    std::string Pictures(const std::string& part) const;

private:
    testing_support::XvfbDisplay display_;
    std::string folder_;
};

// A path a player walks through the game: the game program played from a scenario against a local game
// server with a database of its own, as a test run once in each form (TEST_P with INSTANTIATE_PATHS). Each
// start of the game (Play) uses the test's one data folder, so a later start is the same player's next one.
// The window form's pictures go to build/screenshots/<path>/start-<N>/NN-<step>.png, the folder emptied when
// the test starts.
class PlayPathTest : public TwoGamesTest, public testing::WithParamInterface<PathForm> {
public:
    // A returning player's start, as far as the day's special offer the home screen opens first: the offer
    // read under `kSpecialOffer`, captured as `picture` and closed with the back key.
    static nlohmann::json PastSpecialOffer(const std::string& picture);
    static constexpr const char* kSpecialOffer = "HalloweenGiftWindow/Bg/titleTxt";
    // The top bar's balances, read once its counters have rolled, under a picture named `picture`.
    static constexpr const char* kCoin = "TopWindow/coin";
    static constexpr const char* kCash = "TopWindow/cash";
    static nlohmann::json Balances(const std::string& picture);
    // Until the game has handled the answer to `request` ("match/info"): a screen shows what it brings only
    // then (a mode button opens its list only then), some frames after the answer has arrived.
    static nlohmann::json AnswerHandled(const std::string& request);
    // From the home page's mode button `mode` to its list, captured as `picture`, and the match search of its
    // cell `cell`, captured as "searching".
    static nlohmann::json IntoSearch(const std::string& mode, const std::string& cell,
                                     const std::string& picture);
    // The whole number a text shows ("2,050" or "+50"), its sign left out; -1 when it shows no digit.
    static int64_t Number(const std::string& shown);

protected:
    struct Run {
        int exit = -1;
        std::string output;
    };

    // The first call of a path test: `path` names the picture folder; `store` is how the desktop store
    // stand-in ends a purchase, `ads` how its ad network simulates rewarded videos ("off", "play", "fail").
    // False when the test cannot go on (failed or skipped).
    bool Begin(const std::string& path, const std::string& store = "fail", const std::string& ads = "off");
    void TearDown() override;

    // One start of the game playing `steps`, with frames of a fixed step (game time runs as fast as the
    // machine allows, so waits on animations cost little); answers its exit status and output once it ended
    // by itself, or after `seconds`.
    Run Play(const nlohmann::json& steps, int seconds = 120);
    // The same start without waiting for its end, for a test that acts while the game runs (waits on its
    // output, stops the server under it); End then sends `signal` (SIGKILL: the phone's battery gives out)
    // and answers the run.
    ChildProcess& Start(const nlohmann::json& steps, int seconds = 120);
    Run End(int signal);
    // A game server on the path's database, as after a restart of the last one, which must have stopped.
    bool StartServer();
    // A run that ended with `exit`, met every wait of its scenario and logged no error line.
    static void ExpectClean(const Run& run, int exit = 0);

    static void Append(nlohmann::json& steps, const nlohmann::json& more);
    // Requests the game server answered at `path` ("purchase/cash") so far.
    int Answered(const std::string& path) const;

    // This player's row of the server's database (the server may still run): its `column`s by name.
    std::map<std::string, int64_t> Player(std::initializer_list<const char*> columns) const;
    std::string PlayerText(const char* column) const;
    int64_t Count(const std::string& sql) const;  // one number from the player's database

    ServerProcess server_;
    std::string database_;

private:
    int starts_ = 0;
    PathWindow window_;
    std::unique_ptr<ChildProcess> game_;
};

inline std::string PathFormName(const testing::TestParamInfo<PathForm>& info) {
    return info.param == PathForm::Headless ? "Headless" : "Window";
}

// Each path test of `fixture` once headless and once in the window.
#define INSTANTIATE_PATHS(fixture)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Forms, fixture, testing::Values(PathForm::Headless, PathForm::Window), \
                             PathFormName)

}  // namespace server_test
