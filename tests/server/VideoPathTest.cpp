#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;

constexpr const char* kCountdown = "SimulatedVideo/countdown";
constexpr const char* kSkip = "SimulatedVideo/btnSkip";
constexpr const char* kInfo = "LevelInfoWindow/Bg/childPanelCanvas/";
constexpr const char* kWin = "SingleWinWindow/Bg/";
constexpr const char* kLuckyCash = "RewardCashWindow/Bg/";
constexpr const char* kOffer = "SingleMoreArrowWindow/Bg/";
constexpr const char* kLose = "SingleLoseWindow/Bg/";
constexpr const char* kReward = "AddCurrencyWindow/frame/currency";

std::string Cell(int level, const std::string& part = "") {
    return "LevelCell[" + std::to_string(level) + "]" + (part.empty() ? "" : "/" + part);
}

// The simulated video on screen, read and captured as `picture` while it counts, then watched to its end.
json Watch(const std::string& picture) {
    return json::array({
        {{"wait_window", kCountdown}, {"timeout", 30}},
        {{"read", kCountdown}, {"after", 1}},
        {{"capture", picture}},
        {{"wait_log", "ran to its end"}, {"timeout", 20}},
    });
}

// The simulated video on screen, captured as `picture`, then skipped.
json Skip(const std::string& picture) {
    return json::array({
        {{"wait_window", kSkip}, {"timeout", 30}},
        {{"capture", picture}, {"after", 1}},
        {{"click", kSkip}, {"timeout", 10}},
        {{"wait_log", "was skipped"}, {"timeout", 10}},
    });
}

// Every shot of a level, `off` pixels off the sight's aim each way (level 1 and 2 stand 10 m ahead without
// wind, so 0 hits the centre).
json Shots(int off) {
    return {{"on_message", "Msg_WindAnimOver"},
            {"steps", json::array({
                          {{"press", {{"sight", {0, 0}}}}, {"after", 0.2}},
                          {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
                          {{"move", {{"sight", {off, off}}}}, {"after", 0.3}},
                          {{"release", {{"sight", {off, off}}}}, {"after", 0.3}},
                      })}};
}

// From the home screen through the career map into `level`, up to the first touch at the line.
json IntoLevel(int level) {
    return json::array({
        {{"click", "MatchPage/singleBtn"}, {"dismiss", true}, {"timeout", 30}},
        {{"wait_window", Cell(level, "levelTxt")}, {"timeout", 20}},
        {{"click", Cell(level)}, {"dismiss", true}, {"after", 1}, {"timeout", 20}},
        {{"click", std::string(kInfo) + "playBtn"}, {"timeout", 20}},
        {{"wait_message", "Msg_GameUIEnter"}, {"timeout", 30}},
        {{"press", {{"sight", {0, -300}}}}, {"after", 0.5}},
        {{"release", {{"sight", {0, -300}}}}},
    });
}

// The rewarded videos of the career, each played once on the desktop's simulated ad network: the win
// window's coin bonus, the lucky cash offered on leaving a three-star win, and the extra arrows of a level
// about to be lost, skipped once (nothing paid, the offer stays) and then watched (the arrows come).
class VideoPathTest : public PlayPathTest {};

TEST_P(VideoPathTest, CareerVideosPayOnlyWhenWatchedToTheirEnd) {
    if (!Begin("videos-career", "fail", "play")) return;
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));

    const std::string win = kWin;
    const std::string lucky = kLuckyCash;
    json steps = PastSpecialOffer("special-offer");
    steps.push_back(Shots(0));
    Append(steps, Balances("home"));
    Append(steps, IntoLevel(1));
    Append(steps, json::array({
                      {{"wait_window", win + "next"}, {"timeout", 60}},
                      {{"read", win + "video/videoNum"}, {"after", 1}},
                      {{"capture", "won-video-offered"}},
                      {{"click", win + "video"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("win-video"));
    Append(steps, json::array({
                      {{"wait_window", kReward}, {"timeout", 30}},
                      {{"read", kReward}, {"after", 0.5}},
                      {{"capture", "win-video-paid"}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                      {{"click", win + "menuBtn"}, {"dismiss", false}, {"timeout", 20}},
                      {{"wait_window", lucky + "sureBtn"}, {"timeout", 20}},
                      {{"read", lucky + "cashPanel/cashNum"}, {"after", 1}},
                      {{"capture", "lucky-cash-offered"}},
                      {{"click", lucky + "sureBtn"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("lucky-cash-video"));
    Append(steps, json::array({
                      {{"wait_window", kReward}, {"timeout", 30}},
                      {{"read", kReward}, {"after", 0.5}},
                      {{"capture", "lucky-cash-paid"}},
                      {{"wait_log", "star/info -> 200"}, {"timeout", 30}},
                      {{"wait_window", Cell(2, "current")}, {"timeout", 20}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                  }));
    const std::map<std::string, int64_t> before = Player({"coin", "cash"});
    const Run won = Play(steps, 200);
    ExpectClean(won);
    const std::map<std::string, int64_t> paid = Player({"coin", "cash"});
    const std::vector<std::string> rewards = Readings(won.output, kReward);
    ASSERT_EQ(rewards.size(), 2u) << won.output;
    EXPECT_EQ(Number(rewards[0]), Number(Read(won.output, win + "video/videoNum"))) << "the bonus shown";
    EXPECT_EQ(paid.at("coin"), before.at("coin") + Number(rewards[0]));
    EXPECT_EQ(Number(rewards[1]), Number(Read(won.output, lucky + "cashPanel/cashNum")));
    EXPECT_EQ(paid.at("cash"), before.at("cash") + Number(rewards[1]));
    EXPECT_EQ(Read(won.output, kCountdown).rfind("Reward in ", 0), 0u) << won.output;

    // Level 2 with every arrow off the target: the offer of more arrows, its video skipped, then watched.
    const std::string offer = kOffer;
    steps = PastSpecialOffer("special-offer-again");
    steps.push_back(Shots(420));
    Append(steps, IntoLevel(2));
    Append(steps, json::array({
                      {{"wait_window", offer + "closeBtn"}, {"timeout", 60}},
                      {{"capture", "more-arrows-offer"}, {"after", 2}},
                      {{"click", offer + "videoBtn"}, {"timeout", 20}},
                  }));
    Append(steps, Skip("more-arrows-video-skipped"));
    Append(steps, json::array({
                      {{"wait_window", offer + "videoEff"}, {"timeout", 30}},  // the next video is in
                      {{"capture", "more-arrows-offer-still-open"}, {"after", 0.5}},
                      {{"click", offer + "videoBtn"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("more-arrows-video"));
    Append(steps, json::array({
                      {{"wait_message", "Msg_ContinueGame"}, {"timeout", 20}},
                      {{"capture", "more-arrows-given"}, {"after", 1}},
                      {{"wait_window", std::string(kLose) + "menuBtn"}, {"timeout", 90}},
                      {{"capture", "lost"}, {"after", 1}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                  }));
    const Run lost = Play(steps, 200);
    ExpectClean(lost);
    const size_t skipped = lost.output.find("was skipped");
    const size_t granted = lost.output.find("VideoReward channel:single_lose_video");
    ASSERT_NE(skipped, std::string::npos) << lost.output;
    ASSERT_NE(granted, std::string::npos) << lost.output;
    EXPECT_LT(skipped, granted) << "only the watched video reports its reward";
    EXPECT_EQ(lost.output.find("VideoReward channel:single_lose_video", granted + 1), std::string::npos)
        << "once";
}

// The duel's videos: the first arena joined free by a video, the match played, and the result's coin video.
TEST_P(VideoPathTest, AnArenaJoinedByVideoAndTheResultsCoinVideo) {
    if (!Begin("videos-duel", "fail", "play")) return;
    constexpr const char* kFreeJoin = "page/content/cell0/btnVideo";
    json steps = TwoGamesTest::ToHome(1, 0);
    Append(steps, AnswerHandled("match/info"));
    Append(steps, json::array({
                      {{"click", "pvpBtn"}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_window", std::string(kFreeJoin) + "/able"}, {"timeout", 30}},
                      {{"read", std::string(kFreeJoin) + "/Label"}, {"after", 1}},
                      {{"capture", "arena-free-join"}},
                      {{"click", kFreeJoin}, {"timeout", 20}},
                  }));
    Append(steps, Watch("arena-video"));
    Append(steps, json::array({
                      {{"wait_window", "MatchWindow"}, {"timeout", 20}},
                      {{"capture", "free-search"}, {"after", 0.5}},
                      {{"wait_window", "FinalResWindow/backButton"}, {"timeout", 300}},
                      {{"wait_window", "FinalResWindow/video"}, {"timeout", 20}},
                      {{"read", "FinalResWindow/video/videoTxt"}, {"after", 3}},
                      {{"capture", "result-video-offered"}},
                      {{"click", "FinalResWindow/video"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("result-video"));
    // The result window does not act on its video's outcome itself (the reward-cash offer claims for the
    // same tags while it is open): the player is back on the result.
    Append(steps, json::array({
                      {{"wait_window", "FinalResWindow/backButton"}, {"timeout", 20}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"capture", "back-on-the-result"}, {"after", 1}},
                  }));
    const Run run = Play(steps, 420);
    ExpectClean(run);
    EXPECT_EQ(Read(run.output, std::string(kFreeJoin) + "/Label"), "FREE JOIN");
    const size_t first = run.output.find("ran to its end");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran to its end", first + 1), std::string::npos) << "both videos played";
    const size_t search = run.output.find("PushWindow : Match");
    EXPECT_GT(search, first) << "the search opens once the free join's video has ended";
}

// The home screen's daily login reward taken twice over by a video.
TEST_P(VideoPathTest, TheDailyRewardIsDoubledByAWatchedVideo) {
    if (!Begin("videos-home", "fail", "play")) return;
    constexpr const char* kDaily = "AllBonusWindow/dailyPanel/btnVideoObj/btnVideo";
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));

    json steps = PastSpecialOffer("special-offer");
    Append(steps, json::array({
                      {{"click", "BounsGo"}, {"dismiss", true}, {"timeout", 30}},
                      {{"wait_window", std::string(kDaily) + "/videoEff"}, {"timeout", 30}},
                      {{"capture", "daily-reward"}, {"after", 1}},
                      {{"click", kDaily}, {"timeout", 20}},
                  }));
    Append(steps, Watch("daily-video"));
    Append(steps, json::array({
                      {{"wait_window", kReward}, {"timeout", 30}},
                      {{"read", kReward}, {"after", 0.5}},
                      {{"capture", "daily-video-paid"}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"capture", "daily-claimed"}, {"after", 1}},
                  }));
    const int64_t before = Player({"coin"}).at("coin");
    const Run run = Play(steps, 200);
    ExpectClean(run);
    EXPECT_EQ(Answered("reward/day/receive"), 1);
    const int64_t paid = Number(Read(run.output, kReward));
    EXPECT_GT(paid, 0) << run.output;
    EXPECT_EQ(Player({"coin"}).at("coin"), before + paid);
    const size_t reward = run.output.find("type:VideoReward channel:7day_double_video");
    ASSERT_NE(reward, std::string::npos);
    EXPECT_GT(reward, run.output.find("ran to its end")) << "reported once the video has ended";
}

INSTANTIATE_PATHS(VideoPathTest);

}  // namespace
}  // namespace server_test
