#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "server/Sqlite.h"
#include "tests/server/CareerSteps.h"
#include "tests/server/PlayPath.h"

namespace server_test {
namespace {

using json = nlohmann::json;
using namespace career_steps;

constexpr const char* kCountdown = "SimulatedVideo/countdown";
constexpr const char* kSkip = "SimulatedVideo/btnSkip";
constexpr const char* kLuckyCash = "RewardCashWindow/Bg/";
constexpr const char* kReward = "AddCurrencyWindow/frame/currency";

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
    Append(steps,
           json::array({
               {{"wait_window", "MatchWindow"}, {"timeout", 20}},
               {{"capture", "free-search"}, {"after", 0.5}},
               {{"wait_window", "FinalResWindow/backButton"}, {"timeout", 300}},
               {{"wait_window", "FinalResWindow/video"}, {"timeout", 20}},
               {{"read", "FinalResWindow/video/videoTxt"}, {"after", 3}},
               {{"capture", "result-video-offered"}},
               // A lost match's offer may cover the result (a duel's shots vary): closed as a player would.
               {{"click", "FinalResWindow/video"}, {"dismiss", true}, {"timeout", 20}},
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

// The bonus tab's videos: the free coins taken through the video offer, the video coins and the video cash,
// the last two again until the day's videos fill the video box, and then the box opened.
TEST_P(VideoPathTest, TheBonusTabsVideosAndTheDaysVideoBox) {
    if (!Begin("videos-bonus", "fail", "play")) return;
    const std::string bonus = "AllBonusWindow/bonusPanel/content/";
    const std::string coins = bonus + "FreeCoinObj/";
    const std::string cash = bonus + "FreeCashObj/";
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));

    // The pop-up of a paid video, read and captured as `picture`, until its counter has rolled.
    auto paid = [](const std::string& picture) {
        return json::array({
            {{"wait_window", kReward}, {"timeout", 30}},
            {{"read", kReward}, {"after", 0.5}},
            {{"capture", picture}},
            {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
        });
    };
    json steps = PastSpecialOffer("special-offer");
    Append(steps, json::array({
                      {{"click", "BounsGo"}, {"dismiss", true}, {"timeout", 30}},
                      {{"click", "AllBonusWindow/bonusToggle"}, {"after", 0.5}, {"timeout", 20}},
                      {{"wait_window", coins + "vvedioBtn/videoCoinEff"}, {"timeout", 30}},
                      {{"read", bonus + "freeBtn/freeTime"}, {"after", 1}},
                      {{"capture", "bonus-tab"}},
                      {{"click", bonus + "freeBtn"}, {"timeout", 20}},
                      {{"wait_window", "DailyVideoWindow/Bg/rightButton"}, {"timeout", 20}},
                      {{"capture", "free-coins-offer"}, {"after", 0.5}},
                      {{"click", "DailyVideoWindow/Bg/rightButton"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("free-coins-video"));
    Append(steps, paid("free-coins-paid"));
    // The server counts the video coins and cash towards the box, not the free coins' video (a plain claim to
    // it): five of those fill the box on both sides.
    const std::vector<std::string> kinds = {"coins", "cash", "coins", "cash", "coins"};
    for (size_t k = 0; k < kinds.size(); ++k) {
        const bool coin = kinds[k] == "coins";
        const std::string button = coin ? coins + "vvedioBtn" : cash + "vvedioBtnCash";
        const std::string name = "video-" + kinds[k] + "-" + std::to_string(k + 1);
        Append(steps, json::array({
                          {{"wait_window", button + (coin ? "/videoCoinEff" : "/videoCashEff")}, {"timeout", 30}},
                          {{"read", coin ? coins + "vedioNum" : cash + "vedioNumCash"}, {"after", 0.5}},
                          {{"click", button}, {"timeout", 20}},
                      }));
        Append(steps, Watch(name));
        Append(steps, paid(name + "-paid"));
    }
    Append(steps, json::array({
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"read", bonus + "videoBox/VideoBoxProgressTxt"}, {"after", 0.5}},
                      {{"capture", "video-box-full"}},
                      {{"click", bonus + "videoBox"}, {"timeout", 20}},
                      {{"wait_window", "VideoTaskWindow/Bg/OpenObj"}, {"timeout", 20}},
                      {{"capture", "video-box"}, {"after", 1}},
                      {{"click", "VideoTaskWindow/Bg/OpenObj"}, {"timeout", 20}},
                      {{"wait_window", "OpenBoxWindow/shadow"}, {"after", 1}, {"timeout", 20}},
                      {{"click", "OpenBoxWindow/shadow"}, {"timeout", 10}},
                      {{"wait_window", "OpenBoxWindow/Ok"}, {"timeout", 60}},
                      {{"capture", "video-box-opened"}, {"after", 0.5}},
                      {{"click", "OpenBoxWindow/Ok"}, {"timeout", 10}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"read", bonus + "videoBox/VideoBoxProgressTxt"}, {"after", 1}},
                      {{"capture", "video-box-taken"}},
                  }));
    constexpr const char* kCards = "SELECT COALESCE(SUM(exp), 0) FROM items";
    const std::map<std::string, int64_t> before = Player({"coin", "cash"});
    const int64_t cards = Count(kCards);
    const Run run = Play(steps, 300);
    ExpectClean(run);
    const std::map<std::string, int64_t> after = Player({"coin", "cash"});
    const std::vector<std::string> rewards = Readings(run.output, kReward);
    const std::vector<std::string> coinsShown = Readings(run.output, coins + "vedioNum");
    const std::vector<std::string> cashShown = Readings(run.output, cash + "vedioNumCash");
    ASSERT_EQ(rewards.size(), 1 + kinds.size()) << run.output;
    ASSERT_EQ(coinsShown.size(), 3u);
    ASSERT_EQ(cashShown.size(), 2u);
    EXPECT_EQ(Number(rewards[0]), Number(Read(run.output, bonus + "freeBtn/freeTime"))) << "the free coins";
    int64_t coinPaid = Number(rewards[0]), cashPaid = 0;
    for (size_t k = 0, c = 0, h = 0; k < kinds.size(); ++k) {
        const int64_t shown = Number(rewards[1 + k]);
        if (kinds[k] == "coins") {
            EXPECT_EQ(shown, Number(coinsShown[c++])) << "video " << k + 1;
            coinPaid += shown;
        } else {
            EXPECT_EQ(shown, Number(cashShown[h++])) << "video " << k + 1;
            cashPaid += shown;
        }
    }
    // The box holds 500 coins, 5 cash and five cards of item 10102.
    EXPECT_EQ(after.at("coin"), before.at("coin") + coinPaid + 500);
    EXPECT_EQ(after.at("cash"), before.at("cash") + cashPaid + 5);
    EXPECT_EQ(Count(kCards), cards + 5);
    EXPECT_EQ(Answered("reward/videoBox/receive"), 1);
    const std::vector<std::string> progress = Readings(run.output, bonus + "videoBox/VideoBoxProgressTxt");
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0], "5/5");
    EXPECT_EQ(progress[1], "5/5");
    // The free coins' report names the multiplier of the player's balance ("1reward_video").
    for (const char* channel : {"[0-9]+reward_video", "video_coins", "video_cash"}) {
        EXPECT_TRUE(std::regex_search(run.output, std::regex(std::string("type:VideoReward channel:") + channel)))
            << channel;
    }
}

// The aim aid of a career level bought without the cash for it: the prompt's cash video, watched. The
// prompt's pop-up reads 2 whatever the server grants; the balance is the server's.
TEST_P(VideoPathTest, AnAimWithoutTheCashForItOffersTheCashVideo) {
    if (!Begin("videos-aim", "fail", "play")) return;
    constexpr const char* kPrompt = "CashNotEnoughWindow/Bg/videoBtn";
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));

    json steps = PastSpecialOffer("special-offer");
    Append(steps, IntoLevel(1));
    Append(steps, json::array({
                      {{"click", "SingleGameWindow/aim"}, {"after", 1}, {"timeout", 20}},
                      {{"wait_window", "BuyAimWindow/Bg/continueBtn"}, {"timeout", 20}},
                      {{"capture", "aim-offer"}, {"after", 0.5}},
                      {{"click", "BuyAimWindow/Bg/continueBtn"}, {"timeout", 20}},
                      {{"wait_window", kPrompt}, {"timeout", 30}},
                      {{"capture", "cash-video-offered"}, {"after", 1}},
                      {{"click", kPrompt}, {"timeout", 20}},
                  }));
    Append(steps, Watch("cash-video"));
    Append(steps, json::array({
                      {{"wait_window", kReward}, {"timeout", 30}},
                      {{"read", kReward}, {"after", 0.5}},
                      {{"capture", "cash-video-paid"}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"capture", "back-at-the-aim-offer"}, {"after", 1}},
                  }));
    const int64_t before = Player({"cash"}).at("cash");
    const Run run = Play(steps, 200);
    ExpectClean(run);
    EXPECT_EQ(Number(Read(run.output, kReward)), 2) << "the prompt's pop-up";
    EXPECT_EQ(Player({"cash"}).at("cash"), before + 5) << "the server's video cash";
    const size_t reward = run.output.find("type:VideoReward channel:cash_not_video");
    ASSERT_NE(reward, std::string::npos) << run.output;
    EXPECT_GT(reward, run.output.find("ran to its end")) << "reported once the video has ended";
}

// Seconds of a countdown shown as "hh:mm:ss"; -1 when it is not one.
int64_t Clock(const std::string& shown) {
    int h = 0, m = 0, sec = 0;
    char tail = 0;
    if (std::sscanf(shown.c_str(), "%d:%d:%d%c", &h, &m, &sec, &tail) != 3) return -1;
    return h * 3600 + m * 60 + sec;
}

// A box in the first slot (as a won arena box lands there) unlocked from its information window, whose
// video then cuts the time left by half an hour.
TEST_P(VideoPathTest, AnUnlockingBoxsVideoCutsItsTime) {
    if (!Begin("videos-slot", "fail", "play")) return;
    constexpr const char* kInfo = "SlotsInfoWindow/Bg/";
    const std::string info = kInfo;
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));
    {
        // A box of quality 4 (an hour to unlock) from arena 1, not yet started.
        server::SqliteDatabase db(database_);
        db.Exec("INSERT INTO boxes (player, position, quality, arena, unlock_seconds, started_at) "
                "SELECT id, 1, 4, 1, 3600, NULL FROM players");
    }

    json steps = PastSpecialOffer("special-offer");
    Append(steps, json::array({
                      {{"click", "Tabs/MatchToggle"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "CardsWindow/slots/slot1"}, {"after", 1}, {"dismiss", true}, {"timeout", 20}},
                      {{"wait_window", info + "UnlockBtnObj"}, {"timeout", 20}},
                      {{"capture", "box-locked"}, {"after", 0.5}},
                      {{"click", info + "UnlockBtnObj"}, {"timeout", 20}},
                      {{"wait_window", info + "videoObj/videoEff"}, {"timeout", 30}},
                      {{"read", info + "countingObj/timeTxt"}, {"after", 1}},
                      {{"capture", "box-unlocking"}},
                      {{"click", info + "videoObj/video"}, {"timeout", 20}},
                  }));
    Append(steps, Watch("box-video"));
    Append(steps, json::array({
                      {{"wait_log", "chest/coolDown/video -> 200"}, {"timeout", 30}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"read", info + "countingObj/timeTxt"}, {"after", 1}},
                      {{"capture", "box-time-cut"}},
                  }));
    const Run run = Play(steps, 200);
    ExpectClean(run);
    const std::vector<std::string> left = Readings(run.output, info + "countingObj/timeTxt");
    ASSERT_EQ(left.size(), 2u) << run.output;
    const int64_t before = Clock(left[0]), after = Clock(left[1]);
    EXPECT_GT(before, 3600 - 60) << left[0];
    EXPECT_LE(before, 3600);
    // Half an hour cut, once: the game's clock also runs on between the readings, by the video and the
    // waits for the server, a minute or more on a loaded machine, but never by another half hour.
    EXPECT_GE(before - after, 1800 - 2) << left[0] << " then " << left[1];
    EXPECT_LT(before - after, 1800 + 600) << left[0] << " then " << left[1];
    // The server moved the unlock's start half an hour back.
    const int64_t started = Count("SELECT started_at FROM boxes WHERE position = 1");
    const int64_t now = Count("SELECT CAST(strftime('%s', 'now') AS INTEGER)");
    EXPECT_NEAR(static_cast<double>(now - started), 1800, 120);
    EXPECT_EQ(Answered("chest/coolDown/video"), 1);
    const size_t reward = run.output.find("type:VideoReward channel:box_time_video");
    ASSERT_NE(reward, std::string::npos);
    EXPECT_GT(reward, run.output.find("ran to its end")) << "reported once the video has ended";
}

// A bow upgrade without the coins for it: the coin prompt's video, watched, pays the video coins of the
// balance's tier, the amount the prompt shows.
TEST_P(VideoPathTest, AnUpgradeWithoutTheCoinsForItOffersTheCoinVideo) {
    if (!Begin("videos-upgrade", "fail", "play")) return;
    constexpr const char* kPrompt = "GotoCoinShopWindow/Bg/videoBtn";
    json home = TwoGamesTest::ToHome();
    home.push_back({{"wait_window", "MatchPage/singleBtn"}, {"timeout", 30}});
    home.push_back({{"wait_network", "idle"}, {"timeout", 20}});
    ExpectClean(Play(home, 150));
    {
        // Cards enough for the bow's next level, 10 coins for its price.
        server::SqliteDatabase db(database_);
        db.Exec("UPDATE players SET coin = 10");
        db.Exec("UPDATE items SET exp = 10 WHERE category = 101");
    }

    json steps = PastSpecialOffer("special-offer");
    Append(steps, json::array({
                      {{"click", "Tabs/EquipToggle"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "EquipPage/tabs/bowToggle"}, {"dismiss", true}, {"timeout", 20}},
                      {{"click", "EquipPage/bowPanel/unlockPanel/upgradeBtn"}, {"after", 1}, {"timeout", 20}},
                      {{"wait_window", "upgrade"}, {"after", 0.5}, {"timeout", 20}},
                      {{"capture", "upgrade"}},
                      {{"click", "upgrade"}, {"timeout", 10}},
                      {{"wait_window", kPrompt}, {"timeout", 20}},
                      {{"read", std::string(kPrompt) + "/num"}, {"after", 1}},
                      {{"capture", "coin-video-offered"}},
                      {{"click", kPrompt}, {"timeout", 20}},
                  }));
    Append(steps, Watch("coin-video"));
    Append(steps, json::array({
                      {{"wait_window", kReward}, {"timeout", 30}},
                      {{"read", kReward}, {"after", 0.5}},
                      {{"capture", "coin-video-paid"}},
                      {{"wait_message", "Msg_RewardAnimOver"}, {"timeout", 30}},
                      {{"wait_network", "idle"}, {"timeout", 20}},
                      {{"capture", "back-at-the-prompt"}, {"after", 1}},
                  }));
    const Run run = Play(steps, 200);
    ExpectClean(run);
    const int64_t shown = Number(Read(run.output, std::string(kPrompt) + "/num"));
    EXPECT_EQ(shown, 200) << "the video coins of a balance under 2,000";
    EXPECT_EQ(Number(Read(run.output, kReward)), shown);
    EXPECT_EQ(Player({"coin"}).at("coin"), 10 + shown);
    EXPECT_EQ(Count("SELECT level_id FROM items WHERE category = 101"), 10101) << "no upgrade";
    const size_t reward = run.output.find("type:VideoReward channel:coin_not_video");
    ASSERT_NE(reward, std::string::npos) << run.output;
    EXPECT_GT(reward, run.output.find("ran to its end")) << "reported once the video has ended";
}

INSTANTIATE_PATHS(VideoPathTest);

}  // namespace
}  // namespace server_test
