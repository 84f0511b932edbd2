/*
 * Opens the home window on its rankings tab and drives the panel as a player would, through tabs,
 * buttons, the back key and the passing of time. SetUp fills DataCache and stamps the data as just
 * fetched, so a page asks for nothing until a test ages a stamp or changes a flag. Requests are
 * counted by a BusRecorder, and tests answer them by publishing the matching Complete message,
 * after changing the cache where new data is wanted. Panel, Part, Shown and Text look objects up
 * anew on each call, because the window may have been closed and opened again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/challenge/rank/RankLevelPage.h"
#include "src/challenge/rank/RankNationalPage.h"
#include "src/challenge/rank/RankPage.h"
#include "src/challenge/rank/RankWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "tests/src/challenge/RankFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// The rankings tab of a fresh home window, with both rankings and this week's ladder cached just now.
class RankPanelTest : public rank_test::RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        for (const char* term : {"Reset after:", "My Ranking"}) table.SetTranslation(term, "English", term);
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_RequestRankInfo, MessageDefine::Msg_RequestNationalInfo,
            MessageDefine::Msg_RequestGlobalInfo, MessageDefine::Msg_UpdateRankDot});
        GameData::isShowRank = true;
        DataCache& cache = DataCache::Instance();
        // Rule i adds 10 * i per cent, which the bonus texts read back as +0% to +60%. Rise and
        // drop are 3 at each level.
        std::vector<LadderRule> rules(7);
        for (int i = 0; i < 7; ++i) {
            rules[static_cast<size_t>(i)].ladder_level = i;
            rules[static_cast<size_t>(i)].income_add = 10 * i;
            rules[static_cast<size_t>(i)].rise = 3;
            rules[static_cast<size_t>(i)].drop = 3;
        }
        cache.CalLadderRule(1, rules);
        cache.nationalData = Ranking("n");
        cache.globalData = Ranking("g");
        // Place 10 of 20 lies outside both zones: places 1 to 3 go up and 20 - 3 + 1 = 18 onwards
        // go down.
        cache.rankLevelData = Ladder(20, 10, 1);
        Stamp();
    }
    void TearDown() override {
        bus.reset();
        RankTest::TearDown();
    }

    static void Stamp() {
        // All three caches get the same moment, so their fresh periods run from the same point
        // until a test moves one back.
        const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
        TimeManager::SetNationalRankMoment = TimeManager::SetGlobalRankMoment = now;
        TimeManager::SetRankLevelMoment = now;
    }
    // The tag tells the national data from the global, and five rows this week against two last
    // week let a child count tell the two lists apart.
    static RankData Ranking(const std::string& tag) {
        RankData rank;
        rank.unlock_status = true;
        rank.current_rank = tag + "-3";
        rank.last_rank = tag + "-9";
        rank.gold = 12345;
        rank.last_gold = 700;
        for (int i = 0; i < 5; ++i) rank.week.push_back(Row("w" + std::to_string(i), tag + "week" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) rank.last_week.push_back(Row("l" + std::to_string(i), tag + "last" + std::to_string(i)));
        rank.reward = {5000, 3000, 2000, 1000, 500, 200, 100};
        return rank;
    }
    static RankLevelData Ladder(int rows, int place, int level) {
        RankLevelData list;
        list.ladder_info.ladder_level = level;
        list.ladder_info.rank_current = place;
        for (int i = 1; i <= rows; ++i) {
            // The own record sits at its place in the list, and gold of 1000 times the place lets
            // the own line be checked: place 18 shows 18,000.
            RankCellData row = Row(i == place ? "me" : "u" + std::to_string(i), "p" + std::to_string(i));
            row.gold = 1000 * i;
            list.rank.push_back(row);
        }
        return list;
    }
    bool OpenRankTab() {
        // The callback picks the rankings page on the window being shown, before the test waits
        // for it to finish entering.
        ui().Show(UIWindowName::Home, true, [](BaseWindow* window) {
            if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = HomePageEnum::Rank;
        });
        const bool entered = FrameDriver::RunUntil(
            [this] {
                BaseWindow* home = ui().GetWindow(UIWindowName::Home);
                return home && home->CurState() == UIWindowState::DidEnter;
            });
        FrameDriver::Step(3);
        return entered && Shown("");
    }
    engine::GameObject* Panel() {
        BaseWindow* home = ui().GetWindow(UIWindowName::Home);
        return home ? home->GetGameObject()->FindChild("RankPage") : nullptr;
    }
    engine::GameObject* Part(const std::string& path) {
        engine::GameObject* panel = Panel();
        return panel ? (path.empty() ? panel : panel->FindChild(path)) : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Part(path);
        return object && object->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) { return UiDriver::ReadText(Panel(), path); }
    void Select(const char* toggle) {
        Part(toggle)->GetComponent<engine::Toggle>()->SetIsOn(true);
        FrameDriver::Step(2);
    }
    bool Back() {
        RankWindow* panel = Panel()->GetComponent<RankWindow>();
        // True means the panel used the key itself, false that it leaves it to the home screen.
        const bool handled = panel->OnBack();
        FrameDriver::Step(2);
        return handled;
    }

    // The lowest and highest anchored height of a bobbing arrow over a little more than one bob.
    static std::pair<float, float> BobRange(const engine::RectTransform& arrow) {
        float low = arrow.AnchoredPosition().y, high = low;
        for (int i = 0; i < 80; ++i) {
            FrameDriver::Step();
            low = std::min(low, arrow.AnchoredPosition().y);
            high = std::max(high, arrow.AnchoredPosition().y);
        }
        return {low, high};
    }

    std::unique_ptr<BusRecorder> bus;
};

TEST_F(RankPanelTest, CountdownIsRewrittenOnceASecondFromTheRemainingTimeRoundedUp) {
    struct Case {
        float remaining;
        const char* shown;
    };
    // Left-over seconds are not shown: 90061 is 86400 + 3600 + 60 + 1, hence 1d 1h 1m, and 59
    // still reads 0m.
    const Case cases[] = {
        {900.5f, "Reset after: 0d 0h 15m"},
        {59, "Reset after: 0d 0h 0m"},
        {0, "Reset after: 0d 0h 0m"},  // no reply at all
        {90061, "Reset after: 1d 1h 1m"},
    };
    ASSERT_TRUE(OpenRankTab());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        TimeManager::RetRankTime = c.remaining;
        // Slightly more than the one-second interval, so at least one rewrite falls into it
        // wherever the timer stands.
        FrameDriver::RunFor(1.05f);
        EXPECT_EQ(Text("resetTimeObj/resetTime"), c.shown);
    }
    TimeManager::RetRankTime = 3600;
    // Scaled time stands still at 0; a countdown driven by it would keep showing the last case's
    // 1d 1h 1m. The scale is global and is set back before anything else runs.
    engine::Time::SetTimeScale(0);
    FrameDriver::RunFor(1.05f);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Text("resetTimeObj/resetTime"), "Reset after: 0d 1h 0m") << "unscaled time";
}

TEST_F(RankPanelTest, TabsAndLayoutFollowTheLocks) {
    struct Case {
        const char* name;
        bool national, global;
        std::vector<std::string> tabs;
        const char* page;
        float lift;
        float top;
    };
    const Case cases[] = {
        {"both open", false, false, {"nationalToggle", "globalToggle", "rankToggle"}, "nationalPanel", 0, -818},
        {"national locked", true, false, {"globalToggle", "rankToggle"}, "rankPanel", 0, -818},
        {"both locked", true, true, {}, "rankPanel", 0.5f, -737},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is closed and opened again for each case, with the locks set in between, so
        // the panel reads them as it starts.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        RankWindow::isNationalLock = c.national;
        RankWindow::isGlobleLock = c.global;
        ASSERT_TRUE(OpenRankTab());
        // The first Init of the home tab is taken on the frame after the panel's first frame.
        FrameDriver::Step(2);
        std::vector<std::string> tabs;
        for (const char* tab : {"nationalToggle", "globalToggle", "rankToggle"})
            if (Shown(tab)) tabs.push_back(tab);
        EXPECT_EQ(tabs, c.tabs);
        // Gathering the visible pages proves that exactly one shows. Cutting 7 characters removes
        // "rankGO/". With only national locked the ladder opens, not the global page whose tab is
        // still there.
        std::vector<std::string> pages;
        for (const char* page : {"rankGO/nationalPanel", "rankGO/globalPanel", "rankGO/rankPanel"})
            if (Shown(page)) pages.push_back(std::string(page).substr(7));
        EXPECT_EQ(pages, std::vector<std::string>{c.page});
        // With the tab bar gone, the page area reaches 818 - 737 = 81 units higher.
        EXPECT_EQ(Part("rankGO")->GetComponent<engine::RectTransform>()->OffsetMax().y, c.top);
    }
}

TEST_F(RankPanelTest, BothLockedLiftsTheBackgroundAndHeaderHalfAUnit) {
    ASSERT_TRUE(OpenRankTab());
    // Heights are measured with the tabs showing, as the base for both later comparisons.
    const float bg = Part("bgGO")->GetTransform().Position().y;
    const float header = Part("imageGO")->GetTransform().Position().y;
    RankWindow::isNationalLock = RankWindow::isGlobleLock = true;
    Panel()->GetComponent<RankWindow>()->Init();
    FrameDriver::Step(2);
    EXPECT_NEAR(Part("bgGO")->GetTransform().Position().y, bg + 0.5f, 1e-4);
    EXPECT_NEAR(Part("imageGO")->GetTransform().Position().y, header + 0.5f, 1e-4);
    // Init runs again on the same panel, and the background has to return to its first height: the
    // lift must not add up from one Init to the next.
    RankWindow::isNationalLock = RankWindow::isGlobleLock = false;
    Panel()->GetComponent<RankWindow>()->Init();
    FrameDriver::Step(2);
    EXPECT_NEAR(Part("bgGO")->GetTransform().Position().y, bg, 1e-4) << "back when the tabs show";
}

TEST_F(RankPanelTest, FirstSelectionClearsATabsDotForGoodAndLaterOnesChangeNothing) {
    DataCache::Instance().rankNationalDot = 1;
    DataCache::Instance().rankGlobalDot = 1;
    ASSERT_TRUE(OpenRankTab());
    EXPECT_TRUE(Shown("globalToggle/dot"));
    EXPECT_EQ(Text("globalToggle/dot/num"), "1");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_UpdateRankDot), 0u) << "opening on national clears nothing";

    Select("globalToggle");
    EXPECT_FALSE(Shown("globalToggle/dot"));
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 0);
    // The settings key ends in the player's id, here "me", so the cleared state is kept per
    // player.
    EXPECT_EQ(engine::Settings::Instance().GetInt("RankGlobalDotme", 0), 1);
    EXPECT_EQ(engine::Settings::Instance().GetInt("RankNationalDotme", 0), 1) << "leaving national clears it";
    // One update for national, which is cleared on being left, and one for global, cleared on
    // being selected.
    const size_t updates = bus->Count(MessageDefine::Msg_UpdateRankDot);
    EXPECT_EQ(updates, 2u);

    DataCache::Instance().rankGlobalDot = 1;  // a later reply cannot raise it: the setting holds
    // A detour over the ladder is needed, since selecting a tab that is already on would be no new
    // selection.
    Select("rankToggle");
    Select("globalToggle");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_UpdateRankDot), updates);
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 1);
}

TEST_F(RankPanelTest, BackKeyReturnsEachPageToThisWeekBeforeTheHomeScreenTakesIt) {
    DataCache::Instance().rankGlobalDot = 1;
    ASSERT_TRUE(OpenRankTab());
    Select("globalToggle");
    // The selection above has already recorded the dot as cleared. Deleting that record and
    // raising the dot again gives the back key something to clear.
    engine::Settings::Instance().DeleteKey("RankGlobalDotme");
    DataCache::Instance().rankGlobalDot = 1;
    ASSERT_TRUE(UiDriver::Click(Panel(), "rankGO/globalPanel/rankPage/btnLast"));
    FrameDriver::Step(2);
    EXPECT_TRUE(Shown("rankGO/globalPanel/lastPage"));
    EXPECT_TRUE(Back()) << "last week goes back to this week";
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 0) << "and clears the global dot";
    EXPECT_TRUE(Shown("rankGO/globalPanel/rankPage"));
    EXPECT_FALSE(Shown("rankGO/globalPanel/lastPage"));
    EXPECT_FALSE(Back()) << "this week: the home screen takes the key";

    ASSERT_TRUE(UiDriver::Click(Panel(), "rankGO/globalPanel/rankPage/btnRule"));
    FrameDriver::Step(2);
    EXPECT_TRUE(Shown("rankGO/globalPanel/rulePage"));
    EXPECT_FALSE(Shown("resetTimeObj")) << "the rule view hides the countdown";
    EXPECT_TRUE(Back());
    EXPECT_TRUE(Shown("resetTimeObj"));

    Select("rankToggle");
    ASSERT_TRUE(UiDriver::Click(Panel(), "rankGO/rankPanel/rankPage/btnRule"));
    FrameDriver::Step(2);
    EXPECT_TRUE(Back()) << "the ladder's rule view goes back to the list";
    EXPECT_TRUE(Shown("rankGO/rankPanel/rankPage"));
    EXPECT_FALSE(Back());
}

TEST_F(RankPanelTest, RankingPagesUseAFreshCacheAndAskAgainAfterThirtySeconds) {
    ASSERT_TRUE(OpenRankTab());
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestNationalInfo), 0u) << "the cache is fresh";
    EXPECT_EQ(Text("rankGO/nationalPanel/rankPage/myRank"), "n-3");
    EXPECT_EQ(Text("rankGO/nationalPanel/rankPage/myWinCoin"), "WIN  12,345");
    EXPECT_EQ(Text("rankGO/nationalPanel/rulePage/reward1"), "5,000");
    EXPECT_EQ(Text("rankGO/nationalPanel/rulePage/reward7"), "100");
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(Part("rankGO/nationalPanel/rankPage/viewport/root")->ChildCount(), 5u);

    Select("globalToggle");
    Select("nationalToggle");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestNationalInfo), 0u) << "twice within 30 s";
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestGlobalInfo), 0u);

    // Moving the stamp back ages the cache without waiting. The page checks its age when it is
    // shown, hence the detour over the global tab.
    TimeManager::SetNationalRankMoment -= RankNationalPage::kFreshSeconds;
    Select("globalToggle");
    Select("nationalToggle");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestNationalInfo), 1u) << "30 s old";
    EXPECT_TRUE(Shown("rankGO/nationalPanel/waiting"));
    EXPECT_FALSE(Shown("rankGO/nationalPanel/rankPage"));

    // The global answer is not the national page's; its own answer shows the fresh ranking.
    DataCache::Instance().nationalData->current_rank = "n-1";
    // The cache is changed before the message goes out, because the message carries only success
    // or failure and the page reads the data from DataCache.
    DataCache::Instance().nationalData->reward[0] = 1234567;
    // Each ranking waits for its own message; a page that took the global answer would show the
    // national data too early.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestGlobalInfoComplete, true);
    FrameDriver::Step(2);
    EXPECT_TRUE(Shown("rankGO/nationalPanel/waiting"));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestNationalInfoComplete, true);
    FrameDriver::Step(2);
    EXPECT_FALSE(Shown("rankGO/nationalPanel/waiting"));
    EXPECT_EQ(Text("rankGO/nationalPanel/rankPage/myRank"), "n-1");
    EXPECT_EQ(Text("rankGO/nationalPanel/rulePage/reward1"), "1,234,567");

    // Last week is rebuilt when it is next opened.
    ASSERT_TRUE(UiDriver::Click(Panel(), "rankGO/nationalPanel/rankPage/btnLast"));
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(Text("rankGO/nationalPanel/lastPage/myRank"), "n-9");
    EXPECT_EQ(Text("rankGO/nationalPanel/lastPage/myWinCoin"), "WIN  700");
    EXPECT_EQ(Part("rankGO/nationalPanel/lastPage/viewport/root")->ChildCount(), 2u);
}

TEST_F(RankPanelTest, AnswersWhileAPageIsHiddenChangeNothingAndFalseEndsTheWait) {
    TimeManager::SetNationalRankMoment -= RankNationalPage::kFreshSeconds;
    ASSERT_TRUE(OpenRankTab());
    ASSERT_EQ(bus->Count(MessageDefine::Msg_RequestNationalInfo), 1u);
    EXPECT_FALSE(Part("rankGO/nationalPanel")->GetComponent<engine::CanvasGroup>()->Interactable())
        << "no input until data is shown";
    // The answer now arrives while another tab is open. The cached rank is changed to n-2 first,
    // so the old text proves that the hidden page did not refill itself.
    Select("rankToggle");
    DataCache::Instance().nationalData->current_rank = "n-2";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestNationalInfoComplete, true);
    FrameDriver::Step(2);
    EXPECT_NE(Text("rankGO/nationalPanel/rankPage/myRank"), "n-2") << "hidden: not shown";

    Select("nationalToggle");
    // False stands for a failed request: it ends the wait and gives input back, but brings no list
    // to show.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestNationalInfoComplete, false);
    FrameDriver::Step(2);
    EXPECT_FALSE(Shown("rankGO/nationalPanel/waiting"));
    EXPECT_TRUE(Part("rankGO/nationalPanel")->GetComponent<engine::CanvasGroup>()->Interactable());
    EXPECT_FALSE(Shown("rankGO/nationalPanel/rankPage")) << "the page stays empty";
}

TEST_F(RankPanelTest, LadderOwnLineMarksTheZonesUnderTheCurrentRule) {
    struct Case {
        int place;
        int drop;
        bool up, down;
        const char* colour;
        bool relegationLine;
    };
    // With 20 rows, a rise of 3 and a drop of 3, places 1 to 3 go up and 18 to 20 go down, so 18
    // is the first place in the lower zone. Drop 20 is not below 20 rows, so even the last place
    // stays normal.
    const Case cases[] = {
        {2, 3, true, false, "up", true},
        {18, 3, false, true, "down", true},
        {10, 3, false, false, "normal", true},
        {20, 20, false, false, "normal", false},  // drop not below the rows: no zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place) + ", drop " + std::to_string(c.drop));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // currentRule is shared state set up for level 1. It and the ladder are changed while the
        // window is closed, so the next opening builds from both.
        DataCache::Instance().currentRule->drop = c.drop;
        DataCache::Instance().rankLevelData = Ladder(20, c.place, 1);
        DataCache::Instance().UnlockJustNow = true;  // a fresh cache is taken at once
        ASSERT_TRUE(OpenRankTab());
        Select("rankToggle");
        // Rows 0, 1-4, 5-8, 9-12, 13-16 and 17-19 make six batches, so the list needs several
        // frames before the relegation line is looked at.
        FrameDriver::RunFor(0.3f);  // 20 rows, a pause after every fourth
        EXPECT_EQ(Shown("rankGO/rankPanel/rankPage/myRankUpArrow"), c.up);
        EXPECT_EQ(Shown("rankGO/rankPanel/rankPage/myRankDownArrow"), c.down);
        auto* page = Part("rankGO/rankPanel/rankPage")->GetComponent<RankLevelPage>();
        // The expected colour is read from the page itself, so the check does not depend on
        // particular colour values.
        const engine::Color colour = std::string(c.colour) == "up"     ? page->upColor
                                     : std::string(c.colour) == "down" ? page->downColor
                                                                       : page->normalColor;
        EXPECT_EQ(Part("rankGO/rankPanel/rankPage/myRank")->GetComponent<engine::Text>()->GetColor(), colour);
        EXPECT_EQ(Text("rankGO/rankPanel/rankPage/myRank"), std::to_string(c.place));
        EXPECT_EQ(Text("rankGO/rankPanel/rankPage/myName"), "MyName");
        EXPECT_EQ(Text("rankGO/rankPanel/rankPage/myWinCoin"), "WIN  " + std::to_string(c.place) + ",000");
        EXPECT_EQ(Part("rankGO/rankPanel/rankPage/viewport/root/RelegationLine")->ActiveSelf(), c.relegationLine);
    }
}

TEST_F(RankPanelTest, LadderTabShowsLockedNoticeUnlockRefreshAndBonuses) {
    // A level of -1 marks the ladder as locked; of the five parts only the notice may then show.
    DataCache::Instance().rankLevelData->ladder_info.ladder_level = -1;
    ASSERT_TRUE(OpenRankTab());
    Select("rankToggle");
    std::vector<std::string> shown;
    for (const char* part : {"iconObj", "rankPage", "rulePage", "lockObj", "waiting"})
        if (Shown(std::string("rankGO/rankPanel/") + part)) shown.push_back(part);
    EXPECT_EQ(shown, std::vector<std::string>{"lockObj"});
    EXPECT_FALSE(Shown("resetTimeObj"));
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestRankInfo), 0u) << "fresh cache";

    // Unlocked since the login: the next showing rebuilds from the cache and clears the mark.
    DataCache::Instance().rankLevelData = Ladder(6, 2, 2);
    DataCache::Instance().UnlockJustNow = true;
    // The mark is acted on when the ladder is shown, so the tab has to be left and selected again.
    // The log is cleared in between, so the refresh line can only come from this showing.
    Select("nationalToggle");
    log.Clear();
    Select("rankToggle");
    EXPECT_TRUE(log.Contains("Ladder: 刷新排行榜段位界面！"));
    EXPECT_FALSE(DataCache::Instance().UnlockJustNow);
    EXPECT_FALSE(Shown("rankGO/rankPanel/lockObj"));
    EXPECT_TRUE(Shown("rankGO/rankPanel/iconObj"));
    EXPECT_EQ(Text("rankGO/rankPanel/iconObj/rankLevelName"), ResourcesPathGetter::GetLadderName(2));
    EXPECT_EQ(Text("rankGO/rankPanel/buffs/buff0"), "+0%");
    EXPECT_EQ(Text("rankGO/rankPanel/buffs/buff6"), "+60%");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestRankInfo), 0u);

    // 30 s on, or without rankings on the home screen, the tab asks again.
    TimeManager::SetRankLevelMoment -= RankPage::kFreshSeconds;
    GameData::isShowRank = false;
    Select("nationalToggle");
    // Counted after national has been selected, since that showing may ask too; the one extra
    // request is then the ladder tab's own.
    const size_t national = bus->Count(MessageDefine::Msg_RequestNationalInfo);
    Select("rankToggle");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestRankInfo), 1u);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestNationalInfo), national + 1);
    EXPECT_TRUE(Shown("rankGO/rankPanel/waiting"));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestRankInfoComplete, false);
    FrameDriver::Step(2);
    EXPECT_FALSE(Shown("rankGO/rankPanel/waiting"));
    EXPECT_TRUE(Part("rankGO/rankPanel")->GetComponent<engine::CanvasGroup>()->Interactable());
}

TEST_F(RankPanelTest, LadderArrowsBobTwentyUnitsAndTheGiftOpensOverThePanel) {
    DataCache::Instance().UnlockJustNow = true;
    // Place 1 lies in the promotion zone, so the up arrow is on show and moving.
    DataCache::Instance().rankLevelData = Ladder(8, 1, 1);
    ASSERT_TRUE(OpenRankTab());
    Select("rankToggle");
    auto* arrow = Part("rankGO/rankPanel/rankPage/myRankUpArrow")->GetComponent<engine::RectTransform>();
    const auto [low, high] = BobRange(*arrow);
    // From lowest to highest the arrow covers twice the bob height. Heights are sampled once a
    // frame and can miss the exact turning points, hence the tolerance of 1.5.
    EXPECT_NEAR(high - low, 2 * RankLevelPage::kArrowBob, 1.5);
    EXPECT_NEAR((high + low) / 2, -280, 1.5) << "around the arrow's resting height";
    // A second measurement straight after the first shows that the movement repeats and does not
    // stop after one bob.
    const auto [low2, high2] = BobRange(*arrow);
    EXPECT_NEAR(high2 - low2, 2 * RankLevelPage::kArrowBob, 1.5) << "without end";

    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::RandomGift));
    // day_active is raised while the panel is already open, so the panel is hidden and shown to
    // make it look again. The check above rules out a gift window that was open before.
    DataCache::Instance().day_active = true;
    Panel()->SetActive(false);
    Panel()->SetActive(true);
    FrameDriver::Step(3);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::RandomGift));
}

}  // namespace
}  // namespace game
