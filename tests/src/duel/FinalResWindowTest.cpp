/*
 * Drives the result window through its real UI after a duel or a hunt and checks what the player
 * sees, hears and is offered. The duel tests feed it through the statics of Config, the hunting
 * ones through HuntingGameConfig, and rewards, coins and boxes also pass through the UserData,
 * SDKManager and DataCache globals. That state has to be in place before Open, which shows the
 * window and refreshes the pointers the other helpers read from. Frames are then stepped by hand,
 * and the outcome is read from the layout, recorded bus messages, analytics events or requests to
 * the fake server. Tests that open the window several times call CloseResult in between, because
 * the globals outlive a window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/tables/GameData.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/boxes/opening/QuickOpenWindow.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/rewards/gifts/offers/LoseGiftWindow.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::FakeGameServer;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;

using testing_support::Ui;
using testing_support::Showing;

// The result of a duel on arena 2 with a fee of 100, opened as the battle window hands over; the player
// holds 500 coins. Each test sets the outcome and opens the window itself.
class FinalResWindowTest : public DuelSceneTest {
protected:
    void SetUp() override {
        // Has to come first: the lines below dereference Config::curEntry, which this class never
        // creates.
        DuelSceneTest::SetUp();
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");
        Config::curEntry->fee = 100;
        Config::GetInstance().Init();
        UserData::GetInstance().user_id = "u42";
        UserData::GetInstance().SetCoin(500, true);
        // Created last, so nothing sent during the set-up above is recorded. Only these two
        // messages are kept; a test that needs another one makes its own recorder.
        sounds = std::make_unique<BusRecorder>(std::vector<std::string>{Msg::PLAY_EFFECT, Msg::Msg_RequestBoxInfo});
    }
    void TearDown() override {
        // Released before the base fixture is taken down, the reverse of the order in SetUp.
        sounds.reset();
        DuelSceneTest::TearDown();
    }

    // Set totals: each side's rings per set, both arrows alike; the set points follow.
    static void Play(const std::vector<std::pair<int, int>>& sets) {
        // A tied set gives a point to both sides. For {9,5}, {5,9}, {7,7} mine is 1+0+1 = 2 and
        // theirs 0+1+1 = 2, which is how the tests build a draw.
        int mine = 0, theirs = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
            Config::round = static_cast<int>(i) + 1;
            // The grade setters take no round or turn, so both statics must be set before each
            // call. Turns alternate within a set: the player shoots on 0 and 2, the opponent on 1
            // and 3.
            for (int shot = 0; shot < 2; ++shot) {
                Config::turnCount = shot * 2;
                Config::SetCurrentGrade(OneShotData{true, sets[i].first, 0.3f, 0});
                Config::turnCount = shot * 2 + 1;
                Config::SetCurrentGradeOpp(OneShotData{true, sets[i].second, 0.3f, 0});
            }
            mine += sets[i].first >= sets[i].second;
            theirs += sets[i].second >= sets[i].first;
        }
        Config::Player1WonSet = mine;
        Config::Player2WonSet = theirs;
        // Leaves the round one past the last set played, so two sets end with round 3.
        Config::round = static_cast<int>(sets.size()) + 1;
    }
    static void Reward(int quality, int count) {
        PvpRewardData data;
        data.box_quality = quality;
        data.box_count = count;
        // A fixed slot that the queueing test looks for again in newBoxes.
        data.box_position = 2;
        Config::rewardData = data;
    }
    // Opens the window; with `entered` up to the end of its entry.
    FinalResWindow* Open(bool hunting = false, bool entered = true) {
        // The window's inputs go in through the callback given to Show, not after it returns. The
        // cast leaves a window of another type untouched.
        Ui().Show(UIWindowName::FinalRes, false, [hunting](BaseWindow* w) {
            if (auto* result = dynamic_cast<FinalResWindow*>(w)) {
                result->videoCoin = 1500;
                result->isHunting = hunting;
            }
        });
        window = dynamic_cast<FinalResWindow*>(Ui().GetWindow(UIWindowName::FinalRes));
        // The wait is an EXPECT, so a timeout fails the test but still returns the window. Callers
        // check the pointer themselves with ASSERT_NE.
        if (window && entered) {
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return window->CurState() == UIWindowState::DidEnter; }, 200));
        }
        // Shown, Read and At look things up under this root, so it is taken anew for each window
        // opened.
        root = window ? window->GetGameObject() : nullptr;
        return window;
    }
    // Ends one result so that another can be opened in the same test. The two steps let the close
    // run through, and newBoxes is emptied because it is shared: a box queued by one case would
    // otherwise count in the next. The window and root pointers are not reset, so they must not be
    // used again until the next Open.
    void CloseResult() {
        Ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        DataCache::Instance().newBoxes.clear();
    }
    bool Shown(const char* path) const { return WindowParts{root}.Shown(path); }
    std::string Read(const char* path) const { return WindowParts{root}.Read(path); }
    template <class T>
    T* At(const char* path) const {
        return WindowParts{root}.At<T>(path);
    }
    // Paths of the effects played since the recorder was made or last cleared, in the order they
    // were recorded.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const MicData& m : sounds->Values<MicData>(Msg::PLAY_EFFECT)) out.push_back(m.path);
        return out;
    }

    std::unique_ptr<BusRecorder> sounds;
    // Not owned; both pointers are set by Open and are null until then.
    FinalResWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(FinalResWindowTest, TheBoxIsQueuedOfferedOrLeftByOutcomeAndFreeSlots) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sets;
        bool asymmetric;
        int boxCount;
        bool clickable;  // offered for quick opening, with the full marker
        // Expected size of newBoxes after the window has entered.
        size_t queued;
        int counted;  // results toward the rating prompt
        // One banner shows in each case, so oppWin is expected to be the opposite. A draw counts
        // as the player's own.
        bool ownBanner;
    };
    // Four boxes mean full slots. A win then makes the box clickable and queues nothing, while
    // with three the box is queued and not clickable. The asymmetric loss queues its box even at
    // four, and a plain loss neither queues nor counts toward the rating prompt.
    const std::vector<Case> cases = {
        {"a win with the slots full", {{9, 5}, {9, 5}}, false, 4, true, 0, 1, true},
        {"a win with a free slot", {{9, 5}, {9, 5}}, false, 3, false, 1, 1, true},
        {"a plain loss", {{5, 9}, {5, 9}}, false, 3, false, 0, 0, false},
        {"an asymmetric loss", {{5, 9}, {5, 9}}, true, 4, false, 1, 1, false},
        {"a draw", {{9, 5}, {5, 9}, {7, 7}}, false, 2, false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before Play, so the grades and set points that Play writes are the ones the window
        // finds.
        Config::GetInstance().Init();
        Play(c.sets);
        UserData::GetInstance().asymmetric = c.asymmetric;
        Reward(c.asymmetric ? 12 : 2, c.boxCount);
        // Set to zero for each case, so that counted can be compared directly rather than as a
        // difference.
        SDKManager::PvpWinNum = 0;
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(At<engine::Button>("box")->Interactable(), c.clickable);
        EXPECT_EQ(Shown("fullObj"), c.clickable);
        EXPECT_EQ(DataCache::Instance().newBoxes.size(), c.queued);
        if (c.queued) {
            EXPECT_EQ(DataCache::Instance().newBoxes[0].box_position, 2);
        }
        EXPECT_EQ(SDKManager::PvpWinNum, c.counted);
        EXPECT_EQ(Shown("selfWin"), c.ownBanner);
        EXPECT_EQ(Shown("oppWin"), !c.ownBanner);
        EXPECT_EQ(Shown("asyXown"), c.asymmetric);
        if (c.asymmetric) {
            EXPECT_TRUE(At<engine::Image>("box")->Grey()) << "the own box lost";
        }
        CloseResult();
        // Also clears the shared flag after the last case.
        UserData::GetInstance().asymmetric = false;
    }
}

TEST_F(FinalResWindowTest, ATwoSetWinKeepsTheLaterRowsHiddenAndMovesTheCoinsAfterSetTwo) {
    Play({{9, 5}, {8, 6}});
    Reward(1, 1);
    // Opened without waiting for the entry to end, because the score rows appear one after another
    // while it runs.
    ASSERT_NE(Open(false, false), nullptr);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Shown("pvpGO/selfScore/0"); }, 200));
    // Both arrows of the first set score 9, so the row reads 9+9 = 18.
    EXPECT_EQ(Read("pvpGO/selfScore/0"), "18");
    EXPECT_TRUE(Shown("pvpGO/selfCups/0"));
    EXPECT_TRUE(Shown("pvpGO/oppNoCups/0"));
    FrameDriver::RunFor(0.85f);
    EXPECT_TRUE(Shown("pvpGO/selfScore/1"));
    FrameDriver::RunFor(0.7f);
    EXPECT_FALSE(window->Result().isDraw);
    // Starts listening only now, about 1.55 seconds after the first row appeared. The coins must
    // set off after this point, or the wait below runs out.
    BusRecorder first({Msg::Msg_FirstArrive});
    FrameDriver::RunFor(0.2f);
    EXPECT_FALSE(Shown("pvpGO/set3"));
    EXPECT_FALSE(Shown("pvpGO/set4"));
    // The box sound comes first, then one cup sound for each of the two sets won.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"box_out", "get_cup", "get_cup"}));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !first.Empty(); }, 200)) << "the coins fly";
    EXPECT_EQ(fakes->analytics.progressionEvents.back(), "complete:arena_2");
    FrameDriver::RunFor(2.1f);
    // Both sides staked the fee of 100; after the flight the winner's counter holds 200 and the
    // loser's 0.
    EXPECT_EQ(Read("selfCoinObj/selfCoin"), "200");
    EXPECT_EQ(Read("oppCoinObj/oppCoin"), "0");
}

TEST_F(FinalResWindowTest, TheShootOffReadsInCentimetresAndTheBoxSoundFollowsItsQuality) {
    Play({{9, 5}, {5, 9}, {7, 7}});
    // Three sets end level at 2:2, so round 4 is the shoot-off with one arrow each: turn 0 for the
    // player, turn 1 for the opponent.
    Config::round = 4;
    Config::turnCount = 0;
    // The third value is the one shown here: 0.01234 times 100, cut to two decimals, gives "1.23
    // cm". The opponent's shot is marked false with -1 throughout and reads "-- cm".
    Config::SetCurrentGrade(OneShotData{true, 10, 0.01234f, 0});
    Config::turnCount = 1;
    Config::SetCurrentGradeOpp(OneShotData{false, -1, -1, -1});
    // Finishes by hand what Play does for normal sets: the round moves one past the last, and the
    // third point makes it 3:2 for the player.
    Config::round = 5;
    Config::Player1WonSet = 3;
    struct Case {
        int quality;
        const char* sound;
    };
    for (const Case& c : {Case{2, "box_out"}, Case{4, "get_box_6"}, Case{12, "get_box_5"}}) {
        SCOPED_TRACE(c.quality);
        Reward(c.quality, 1);
        // Without this, front() would still return the first sound of the previous case.
        sounds->Clear();
        ASSERT_NE(Open(), nullptr);
        ASSERT_FALSE(Sounds().empty());
        EXPECT_EQ(Sounds().front(), c.sound);
        // Rows count from 0, so the shoot-off of round 4 is row 3.
        EXPECT_EQ(Read("pvpGO/selfScore/3"), "1.23 cm");
        EXPECT_EQ(Read("pvpGO/oppScore/3"), "-- cm");
        CloseResult();
    }
}

TEST_F(FinalResWindowTest, TheFifthCountedResultOpensTheRatingPromptOnceEntered) {
    Play({{9, 5}, {9, 5}});
    Reward(1, 1);
    UserData::GetInstance().rate = true;
    // Four results are already counted and this win is the fifth. The check for 0 at the end shows
    // that the count starts over once the prompt is due.
    SDKManager::PvpWinNum = 4;
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Rate); }, 60));
    EXPECT_EQ(SDKManager::PvpWinNum, 0);
}

TEST_F(FinalResWindowTest, AHuntingDrawShowsTheOpponentsBoxAndNoScoreRowsOrCoins) {
    // Equal scores make the hunt a draw. Hunts take their scores, arena and reward from
    // HuntingGameConfig, so Play and Reward are not used here.
    HuntingGameConfig::player1Score = HuntingGameConfig::player2Score = 40;
    auto arena = std::make_shared<EntryData>();
    arena->id = 3;
    arena->fee = 50;
    HuntingGameConfig::curEntry = arena;
    PvpRewardData data;
    data.box_quality = 2;
    HuntingGameConfig::rewardData = data;
    // The same conditions that open the prompt after a duel, so its absence below is due to the
    // hunt.
    SDKManager::PvpWinNum = 4;
    UserData::GetInstance().rate = true;
    ASSERT_NE(Open(true), nullptr);
    // Long enough for a coin flight or a prompt to have shown itself before the checks that
    // neither happened.
    FrameDriver::RunFor(3);
    EXPECT_FALSE(Shown("pvpGO"));
    EXPECT_TRUE(Shown("huntingGO"));
    EXPECT_EQ(Read("huntingGO/huntingMyScore"), "40");
    EXPECT_TRUE(Shown("huntingGO/huntingOppBox"));
    // Qualities count from 1 and the list from 0, so quality 2 picks boxes[1].
    EXPECT_EQ(At<engine::Image>("huntingGO/huntingOppBox")->Sprite(), window->boxes[1]);
    // The counter still shows the arena fee of 50: in a draw no stake changes hands.
    EXPECT_EQ(Read("selfCoinObj/selfCoin"), "50") << "no coin flight";
    EXPECT_FALSE(Showing(UIWindowName::Rate) || Ui().GetWindow(UIWindowName::Rate)) << "no rating prompt after a hunt";
    EXPECT_TRUE(fakes->analytics.progressionEvents.empty());
}

// A box quality past the arena boxes names no picture: the layout's box stays rather than a blank square.
TEST_F(FinalResWindowTest, AHuntingDrawWithABoxQualityPastTheListKeepsTheLayoutsBox) {
    HuntingGameConfig::player1Score = HuntingGameConfig::player2Score = 40;
    auto arena = std::make_shared<EntryData>();
    arena->id = 3;
    arena->fee = 50;
    HuntingGameConfig::curEntry = arena;
    PvpRewardData data;
    // Counting as in the test above, quality 9 would need boxes[8].
    data.box_quality = 9;
    HuntingGameConfig::rewardData = data;
    ASSERT_NE(Open(true), nullptr);
    FrameDriver::RunFor(3);
    ASSERT_TRUE(Shown("huntingGO/huntingOppBox"));
    EXPECT_EQ(At<engine::Image>("huntingGO/huntingOppBox")->Sprite(), "chest/box_1");
}

// The head is the downloaded picture of the mode shown, never the other mode's; without one the layout's
// stays.
TEST_F(FinalResWindowTest, TheOpponentsHeadIsTheDownloadedPictureOfTheModeShown) {
    const std::string layoutHead = "battle/head_default";
    const std::string downloaded = UserData::kDownloadedHeadSprite;
    struct Case {
        const char* name;
        bool hunting;
        bool duelPicture;
        bool huntingPicture;
        std::string sprite;
    };
    // In both rows without a picture the other mode does have one, so a head borrowed from the
    // wrong mode would fail the check.
    const Case cases[] = {
        {"duel with a picture", false, true, true, downloaded + Config::kOppHeadKey},
        {"duel without one", false, false, true, layoutHead},
        {"hunt with a picture", true, true, true, downloaded + HuntingGameConfig::kOppHeadKey},
        {"hunt without one", true, true, false, layoutHead},
    };
    Play({{10, 9}, {10, 9}});
    Reward(1, 1);
    // The hunt shares the duel's arena and reward, so the same loop can open either mode.
    HuntingGameConfig::curEntry = Config::curEntry;
    HuntingGameConfig::rewardData = Config::rewardData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = [](bool on) {
            return on ? std::make_shared<const std::string>("png bytes") : nullptr;
        };
        Config::player2Tex = picture(c.duelPicture);
        HuntingGameConfig::player2Tex = picture(c.huntingPicture);
        // The sprite keys are the same from case to case, so a picture cached earlier could
        // otherwise turn up in a case that has none.
        UserData::GetInstance().ClearTextureCacha();
        ASSERT_NE(Open(c.hunting), nullptr);
        EXPECT_EQ(At<engine::Image>("oppHead")->Sprite(), c.sprite);
        CloseResult();
    }
}

TEST_F(FinalResWindowTest, BackOffersTheCoinVideoOnceThenLeavesForHome) {
    testing_support::StartAdCentre();
    HttpNetWork::isLogin = true;
    Play({{9, 5}, {9, 5}});
    Reward(1, 1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("video"));
    // The 1500 that Open hands to the window, shown with a thousands separator.
    EXPECT_EQ(Read("video/videoTxt"), "+1,500");
    EXPECT_EQ(sounds->Count(Msg::Msg_RequestBoxInfo), 1u);
    ASSERT_TRUE(UiDriver::Click(root, "backButton"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::RewardCash); }, 60));
    EXPECT_TRUE(window->ShowedTips());
    EXPECT_EQ(DesignEvents("arena_coins_show"), 1u);
    EXPECT_EQ(DesignEvents("arena2_coins_show"), 1u);
    // The offer is closed and its closing message sent by hand. The result window has already
    // shown its offer, so it now goes on to the loading screen instead of offering again.
    Ui().Close(UIWindowName::RewardCash, false, true);
    Send(Msg::Msg_AdRewardClose);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 100));
    // Gives the switch time to finish; only then is the result window expected to be gone.
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr) << "destroyed on leaving";
}

TEST_F(FinalResWindowTest, BackOpensTheLuckyCashOfferWhenItIsDueElseTheCoinOfferWithTheMatchsKind) {
    testing_support::StartAdCentre();
    HttpNetWork::isLogin = true;
    GameData::isOpenRewardAndAds = true;
    struct Case {
        const char* name;
        bool hunting;
        bool luckyDue;
        bool coinVariant;
    };
    const Case cases[] = {
        {"a won duel with lucky cash due", false, true, false},
        {"a won duel without it", false, false, true},
        {"a won hunt without it", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play({{9, 5}, {9, 5}});
        Reward(1, 1);
        HuntingGameConfig::player1Score = 50;
        HuntingGameConfig::player2Score = 10;
        HuntingGameConfig::curEntry = Config::curEntry;
        HuntingGameConfig::rewardData = Config::rewardData;
        // The record decides which offer opens. With a value of 25 it is the cash offer carrying
        // that amount, and without a record the coin offer, so each case starts with none.
        DataCache::Instance().pvpInfo.reset();
        if (c.luckyDue) DataCache::Instance().pvpInfo = RewardCashInfo{true, 25};
        ASSERT_NE(Open(c.hunting), nullptr);
        ASSERT_TRUE(UiDriver::Click(root, "backButton"));
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::RewardCash); }, 60));
        auto* offer = dynamic_cast<RewardCashWindow*>(Ui().GetWindow(UIWindowName::RewardCash));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->Mode, 0);
        // The arena's number, the same for the hunt because its entry points at the duel's.
        EXPECT_EQ(offer->Level, 2);
        EXPECT_EQ(offer->isRewardCoin, c.coinVariant);
        EXPECT_EQ(offer->isHunting, c.hunting);
        if (!c.coinVariant) {
            EXPECT_EQ(offer->CashNum, 25);
        }
        EXPECT_FALSE(DataCache::Instance().pvpInfo.has_value()) << "the record is used up";
        // The result first, so the offer's close resumes nothing.
        Ui().Close(UIWindowName::FinalRes, false, true);
        FrameDriver::Step(2);
        CloseResult();
    }
}

// The result window below the offer listens to the same video tags; the offer alone claims.
TEST_F(FinalResWindowTest, ACoinVideoWatchedFromTheOfferEarnsOneClaimAtTheServer) {
    testing_support::StartAdCentre();
    HttpNetWork::isLogin = true;
    AdCoinConfig tier;
    tier.range = {0, 1000000};
    // The player's 500 coins fall in this range, so the claim is worth 300. That is the tier's
    // amount, not the 1500 Open puts in the window.
    tier.match_end_span = 300;
    DataCache::Instance().AdCoinData = AdCoinConfigList{{tier}};
    server.SetReply("verificationCode", Reply::Ok({{"code", "v-9"}}));
    server.SetReply("reward/match/freeCoin", Reply::Ok({{"current_coin", 800}, {"current_cash", 0}}));
    Play({{5, 9}, {5, 9}});
    Reward(1, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(UiDriver::Click(root, "backButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::RewardCash); }, 60));
    // The offer must have finished entering before its button is clicked; being visible is not
    // enough.
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] { return Ui().GetWindow(UIWindowName::RewardCash)->CurState() == UIWindowState::DidEnter; }, 60));
    ASSERT_TRUE(UiDriver::Click(Ui().GetWindow(UIWindowName::RewardCash)->GetGameObject(), "Bg/sureBtn"));
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return server.RequestsTo("reward/match/freeCoin").size() == 1; }, 5000));
    EXPECT_EQ(SDKManager::videoPos, "pvplose");
    // Settling, running on for half a second and settling again gives a second claim time to reach
    // the server before the count is taken.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    ASSERT_EQ(server.RequestsTo("reward/match/freeCoin").size(), 1u) << "one claim for one video";
    EXPECT_EQ(server.RequestsTo("reward/match/freeCoin")[0].Field("video_coin"), "300");
    // The code from the verification reply has to come back with the claim.
    EXPECT_EQ(server.RequestsTo("reward/match/freeCoin")[0].Field("code"), "v-9");
    // The balance in the server's reply, which matches 500 held plus 300 earned.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 800);
}

TEST_F(FinalResWindowTest, TheBoxAndTheLoseGiftOpenTheirOffersWithWhatTheResultKnows) {
    HuntingGameConfig::player1Score = 50;
    HuntingGameConfig::player2Score = 10;
    HuntingGameConfig::curEntry = Config::curEntry;
    PvpRewardData won;
    won.box_quality = 2;
    // Full slots, which together with the 50 to 10 win make the box clickable.
    won.box_count = 4;
    HuntingGameConfig::rewardData = won;
    ASSERT_NE(Open(true), nullptr);
    ASSERT_TRUE(UiDriver::Click(root, "box"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Ui().GetWindow(UIWindowName::QuickOpen) != nullptr; }, 60));
    auto* quick = dynamic_cast<QuickOpenWindow*>(Ui().GetWindow(UIWindowName::QuickOpen));
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->isHunting) << "a hunting result offers the hunting box";
    CloseResult();

    LoseGiftData gift;
    gift.popup = true;
    gift.item_id = 205;
    gift.price = "0.99";
    gift.identifier = "offer.arrow.099";
    // Set before Open, since nothing is clicked for this offer: after a lost duel the window
    // brings it up by itself.
    Config::loseGift = gift;
    Play({{5, 9}, {5, 9}});
    Reward(1, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Ui().GetWindow(UIWindowName::LoseGift) != nullptr; }, 60));
    auto* lose = dynamic_cast<LoseGiftWindow*>(Ui().GetWindow(UIWindowName::LoseGift));
    ASSERT_NE(lose, nullptr);
    // The offer must have received the gift's data; without this check the lines below would read
    // an empty optional.
    ASSERT_TRUE(lose->sData.has_value());
    EXPECT_EQ(lose->sData->item_id, 205);
    EXPECT_EQ(lose->sData->identifier, "offer.arrow.099");
}

TEST_F(FinalResWindowTest, AgainWithoutTheFeeOffersTheShopWhoseChoiceLeadsToTheCoinSection) {
    // Below the fee of 100, so another match cannot be paid for and the shop is suggested instead.
    UserData::GetInstance().SetCoin(40, true);
    Play({{5, 9}, {5, 9}});
    Reward(1, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(UiDriver::Click(root, "againBtn"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::GotoCoinShop); }, 60));
    // Starts from a different page, so the later check for Coin proves that the result window
    // changed it.
    CoinShopWindow::gotoPage = ShopPageEnum::Normal;
    // Stands in for the choice made in the shop prompt. The message is sent twice, and the
    // expected pages must hold after the repeat as well.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HomeShowPage, HomePageEnum::Shop);
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HomeShowPage, HomePageEnum::Shop);
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Coin);
    EXPECT_EQ(HomeWindow::willGoto, HomePageEnum::Shop);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }, 100));
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr);
}

TEST_F(FinalResWindowTest, ShareUploadsTheRecordAndSharesItsLink) {
    server.SetReply("upload/challenge/info", Reply::Ok({{"challenge_id", "c 9"}}));
    UserData::GetInstance().challenge_deeplink = "https://play.example/link?type=1";
    Play({{9, 5}, {9, 5}});
    Reward(1, 1);
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(UiDriver::Click(root, "pvpGO/shareBtn"));
    // Sharing involves a request to the fake server, so the network is pumped until the event is
    // counted, and only then are the requests examined.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return DesignEvents("share_win_Normal") == 1; }, 5000));
    EXPECT_EQ(DesignEvents("data_pvp_share"), 1u);
    ASSERT_EQ(server.RequestsTo("upload/challenge/info").size(), 1u);
}

}  // namespace
