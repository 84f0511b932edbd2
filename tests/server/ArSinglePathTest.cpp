#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kScore = "ARWindow/gamePanel/scoreTxt";
constexpr const char* kResult = "ARWindow/resultPanel/resultScoreTxt";
constexpr int kBalloons = 3;

// The AR game alone from the home screen, on the desktop's simulated session: the floor found, the
// game started, balloons shot by touches with the phone turned to the nearest one, the minute run out and the
// way home.
class ArSinglePathTest : public PlayPathTest {};

TEST_P(ArSinglePathTest, BalloonsShotAndTheResultShown) {
    if (!Begin("ar-single")) return;
    json steps = TwoGamesTest::ToHome();
    Append(steps,
           json::array({
               // The home page's AR button, once the page has entered.
               {{"wait_window", "HomeWindow"}, {"after", 1}, {"timeout", 30}},
               {{"click", "btnAR"}, {"timeout", 10}},
               {{"wait_window", "ArSelectWindow/singleBtn"}, {"after", 0.5}, {"timeout", 10}},
               {{"capture", "choice"}},
               {{"click", "ArSelectWindow/singleBtn"}, {"timeout", 10}},
               // The start button shows once the session has found the floor.
               {{"wait_window", "ARWindow/btnStart"}, {"after", 0.5}, {"timeout", 20}},
               {{"capture", "floor-found"}},
               {{"click", "ARWindow/btnStart"}, {"timeout", 10}},
               {{"read", "ARWindow/gamePanel/timeTxt"}, {"after", 0.5}, {"timeout", 10}},
           }));
    // Each draw held to full, the phone turned to the nearest balloon and the arrow let go; the archer takes
    // a second to nock the next one after a shot, and the arrow reaches the balloon before that.
    const json touch = {{"sight", {0, 200}}};
    for (int i = 0; i < kBalloons; ++i) {
        Append(steps, json::array({
                          {{"press", touch}, {"after", i == 0 ? 1.0 : 0.2}},
                          {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
                          {{"aim", "qPool"}, {"through", "zhongxindian"}, {"timeout", 5}},
                          {{"release", touch}},
                          {{"wait_message", "Msg_ShowScoreAnim"}, {"timeout", 10}},
                          {{"read", kScore}, {"after", 1}},
                          {{"capture", "balloon-" + std::to_string(i + 1)}},
                      }));
    }
    Append(steps, json::array({
                      {{"wait_window", "ARWindow/resultPanel/btnReplay"}, {"timeout", 120}},
                      {{"read", kResult}, {"after", 1}},
                      {{"capture", "result"}},
                      {{"click", "ARWindow/resultPanel/btnBack"}, {"timeout", 10}},
                      {{"wait_window", "btnSetting"}, {"after", 1}, {"timeout", 20}},
                      {{"capture", "home"}},
                  }));
    const Run run = Play(steps, 180);
    ExpectClean(run);
    EXPECT_EQ(Read(run.output, "ARWindow/gamePanel/timeTxt"), "60") << "a minute to play";
    const std::vector<std::string> scores = Readings(run.output, kScore);
    ASSERT_EQ(scores.size(), static_cast<size_t>(kBalloons)) << run.output;
    int before = 0;
    for (const std::string& shown : scores) {
        SCOPED_TRACE(shown);
        const int score = std::stoi(shown);
        // Each shot pops a balloon worth 1 to 3; an arrow may go on through a second one behind it.
        EXPECT_GE(score - before, 1) << "each balloon is worth 1 to 3";
        EXPECT_LE(score - before, 6);
        before = score;
    }
    EXPECT_EQ(Read(run.output, kResult), scores.back()) << "the result is the game's score";
    EXPECT_EQ(Answered("login"), 1) << server_.Output();
}

INSTANTIATE_PATHS(ArSinglePathTest);

}  // namespace
}  // namespace server_test
