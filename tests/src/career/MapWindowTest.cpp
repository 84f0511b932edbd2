/*
 * Tests the career map: building its 240 cells, drawing their state, unlocking a level by video,
 * claiming star boxes, and the ways in and out. Progress and star state are written straight into
 * the shared data, then the map is opened or told by message to redraw. Requests go to a fake
 * server whose queued replies and received requests are compared with what the window shows. The
 * list is built over many frames, so tests wait for Built before they touch cells unless the
 * half-built state is the subject.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleLevel.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/verararo/GameShare.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::MapWindow;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

class MapTest : public career_test::CareerTest {
protected:
    // Loads the star table that the boxes are drawn from and marks the progress as already read.
    // Tests of the waiting path have to clear GetServerNormalLevel again before they open the map.
    void SetUp() override {
        CareerTest::SetUp();
        auto text = engine::Resources::Load<engine::TextAsset>("config/star");
        ASSERT_NE(text, nullptr);
        std::string error;
        auto rows = game::JsonMapper::ReadArray<game::StarData>(text->Text(), error);
        ASSERT_TRUE(rows) << error;
        // Keyed by the row's own id, so the order of the rows in the file does not matter.
        for (const game::StarData& row : *rows) game::GameData::GetInstance().StarDataDic[row.id] = row;
        game::UserData::GetInstance().map_ad = true;
        game::GameData::GetInstance().GetServerNormalLevel = true;  // the progress read at start-up
    }
    // Null while no map window exists. MapRoot and Cell use the result unchecked, so they need an
    // opened map.
    MapWindow* Map() { return dynamic_cast<MapWindow*>(ui().GetWindow(UIWindowName::Map)); }
    engine::GameObject* MapRoot() { return Map()->GetGameObject(); }
    void Open() { ui().Show(UIWindowName::Map); }
    // Needs both the flag and the full count, so that neither a flag set too early nor a list
    // still being finished passes.
    bool Built() { return Map() && Map()->createComplete && Map()->Levels().size() == 240; }
    size_t Made() { return Map() ? Map()->Levels().size() : 0; }
    ::testing::AssertionResult OpenBuilt() {
        // Waits for the cells and the end of the entry together, as clicks need both. 120 frames
        // leave ample room for the 31 that a fresh list takes.
        Open();
        if (!FrameDriver::RunUntil([&] { return Built() && Entered(UIWindowName::Map); }, 120))
            return ::testing::AssertionFailure() << "the map never built its list";
        return ::testing::AssertionSuccess();
    }
    void CloseMap() {
        // The window goes into the cache and keeps its cells; the half second lets the closing
        // finish before the map is opened again.
        ui().Close(UIWindowName::Map, true, false);
        FrameDriver::RunFor(0.5f);
    }
    // Levels count from 1 and cells from 0. There is no range check, so the cell must have been
    // made.
    game::SingleLevel* Cell(int level) { return Map()->Levels()[static_cast<size_t>(level - 1)].Get(); }
    bool On(int level, const char* part) {
        engine::GameObject* child = Cell(level)->GetGameObject()->FindChild(part);
        // A missing child and a hidden one both give false, so a false result alone does not prove
        // that the part exists.
        return child && child->ActiveSelf();
    }
    std::string Stars(int level) {
        std::string shown;
        // One character for each star in order, so two stars read "**-" and a gap would show as
        // well.
        for (const char* star : {"star1", "star2", "star3"}) shown += On(level, star) ? "*" : "-";
        return shown;
    }
    std::string Picture(int level) { return Cell(level)->GetGameObject()->GetComponent<engine::Image>()->Sprite(); }
    // Levels 1..newest unlocked, with these stars.
    static void Progress(int newest, const std::map<int, int>& stars = {}) {
        // Only adds: levels unlocked by an earlier call stay unlocked, so a test can raise the
        // progress but not lower it.
        game::GameData& data = game::GameData::GetInstance();
        for (int level = 1; level <= newest; ++level) data.UnlockLevel(level);
        for (const auto& [level, star] : stars) data.ChangeLevelInfo(game::LevelData(level, star, 10));
    }
    std::vector<std::string> AdKinds() {
        std::vector<std::string> kinds;
        // Keeps the uploads about the single-level video and drops the other ad reports. The order
        // is that of arrival at the server.
        for (const auto& ad : server.RequestsTo("ads/upload"))
            if (ad.Field("ad_channel") == "single_video") kinds.push_back(ad.Field("type"));
        return kinds;
    }
    // Listeners run inside the call, so a test can check the result on the next line.
    static void Send(const char* message, bool value) { game::UnsafeMsgCenter::Instance().RunListener(message, value); }
    static void Send(const char* message) { game::UnsafeMsgCenter::Instance().RunListener(message); }
};

// ---- Building the list.

TEST_F(MapTest, LoggedOutBuildsOneCellThenEightAFrameAndAReusedListRedrawsInOneFrame) {
    // 240 cells come as 1 + 29 x 8 + 7, which makes 31 building frames.
    Progress(2);
    Open();
    std::vector<size_t> perFrame;
    size_t last = 0;
    ASSERT_TRUE(FrameDriver::RunUntil([&] {
        // Notes a frame only when the count has changed, so the frames before the first cell leave
        // no zeros in the list.
        if (Made() != last) {
            perFrame.push_back(Made() - last);
            last = Made();
        }
        return Built();
    }, 120));
    ASSERT_EQ(perFrame.size(), 31u);
    EXPECT_EQ(perFrame.front(), 1u);
    // Stops before the last entry, which is only the remainder of 7.
    for (size_t i = 1; i + 1 < perFrame.size(); ++i) EXPECT_EQ(perFrame[i], 8u) << "frame " << i;
    EXPECT_EQ(perFrame.back(), 7u);
    for (int level = 1; level <= 240; ++level) ASSERT_EQ(Cell(level)->Level, level);
    EXPECT_TRUE(On(2, "current"));

    CloseMap();
    // The newest level moves from 2 to 240, so nearly every reused cell has to change its look.
    Progress(240, {{1, 3}, {240, 2}});
    Open();
    // Returns in the very frame that redraws cell 1; checking cell 240 without another frame shows
    // that reused cells are not spread over frames.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Stars(1) == "***"; }, 60));
    EXPECT_EQ(Stars(240), "**-") << "the last cell is redrawn in the same frame as the first";
    EXPECT_FALSE(On(240, "current"));
    EXPECT_EQ(Made(), 240u) << "the cells are reused";
}

TEST_F(MapTest, LoggedInWaitsForTheProgressAndAsksAgainASecondAfterEachFalseEvenWhenClosed) {
    LogIn();
    // Undoes the fixture's setting, so that opening has to ask the server for the progress.
    game::GameData::GetInstance().GetServerNormalLevel = false;
    BusRecorder asked({MessageDefine::Msg_RequestLevelInfo, MessageDefine::Msg_RequestStarInfo});
    Open();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Map); }, 120));
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestLevelInfo), 1u);
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestStarInfo), 1u);
    EXPECT_EQ(Made(), 0u) << "nothing is built before the progress has come";

    Send(MessageDefine::Msg_RequestLevelInfoComplete, false);
    Send(MessageDefine::Msg_RequestStarInfoComplete, false);
    // Short of the one-second pause, so no second request may have gone out.
    FrameDriver::RunFor(0.9f);
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestLevelInfo), 1u);
    CloseMap();
    // With the half second spent in CloseMap, about 1.6 s have passed since the refusals. The
    // retry therefore falls due while the map is closed.
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestLevelInfo), 2u) << "the retry outlives the window";
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestStarInfo), 2u);
    Send(MessageDefine::Msg_RequestLevelInfoComplete, false);
    // Longer than the pause: a map that still listened while closed would have asked a third time.
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(asked.Count(MessageDefine::Msg_RequestLevelInfo), 2u) << "a closed map hears no answer";
    EXPECT_EQ(Made(), 0u);

    Open();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Map); }, 120));
    // The level answer alone starts the build; no star answer is sent here.
    Send(MessageDefine::Msg_RequestLevelInfoComplete, true);
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return Built(); }, 120));
}

// Interrupts the build in the two ways that could leave it half done: a newer answer in the
// middle, and a close. Whatever happens, each cell must end up at its own place, with the latest
// progress.
TEST_F(MapTest, OverlappingAnswersAndAHalfBuiltCloseNeverReachACellNotMadeYet) {
    LogIn();
    game::GameData::GetInstance().GetServerNormalLevel = false;
    Progress(3);
    Open();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Map); }, 120));
    Send(MessageDefine::Msg_RequestLevelInfoComplete, true);
    Step(3);
    // The newest level changes while cells made for level 3 already stand, so those must be
    // corrected too.
    Progress(5);
    Send(MessageDefine::Msg_RequestLevelInfoComplete, true);
    Step(3);
    // The bounds checked next prove that the close really falls in the middle of the build,
    // neither before its start nor after its end.
    const size_t madeAtClose = Made();
    ASSERT_GT(madeAtClose, 0u);
    ASSERT_LT(madeAtClose, 240u);
    ui().Close(UIWindowName::Map, false, false);
    Step(2);
    EXPECT_EQ(Made(), madeAtClose) << "the close stopped the build";
    EXPECT_FALSE(Map()->createComplete);

    Open();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Map); }, 120));
    // Two answers without a frame between them must not run two builds side by side, which would
    // make cells twice.
    Send(MessageDefine::Msg_RequestLevelInfoComplete, true);
    Send(MessageDefine::Msg_RequestLevelInfoComplete, true);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Built(); }, 120));
    // Duplicated or skipped cells would shift the numbers from that place on.
    for (int level = 1; level <= 240; ++level) ASSERT_EQ(Cell(level)->Level, level);
    EXPECT_TRUE(On(5, "current")) << "the newer progress is drawn";
    EXPECT_FALSE(On(3, "current"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "MapWindow"));
}

// ---- Cells.

TEST_F(MapTest, CellsShowTheNewestMarkerTheirStarsTheSpecialPictureAndTheVideoBadge) {
    LogIn();
    ReadyVideo();
    // Level 12 gets three stars although it is the newest, to show that the marker takes their
    // place. Level 4 has none.
    Progress(12, {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 3}, {12, 3}});
    ASSERT_TRUE(OpenBuilt());
    // Level 4 is an ordinary cell, so its picture serves as the reference for all cells that are
    // not special.
    const std::string normal = Picture(4);
    struct Case {
        int level;
        bool current, locked, video;
        const char* stars;
        bool special;
    };
    // The neighbours of the border matter most: 12 is the newest and hides its stars, 13 is the
    // next and carries the badge, 14 is simply locked. Levels 5, 15 and 240 show that the special
    // picture does not depend on the state.
    const Case cases[] = {
        {1, false, false, false, "***", false}, {2, false, false, false, "**-", false},
        {3, false, false, false, "*--", false}, {4, false, false, false, "---", false},
        {5, false, false, false, "***", true},  {12, true, false, false, "---", false},
        {13, false, false, true, "---", false}, {14, false, true, false, "---", false},
        {15, false, true, false, "---", true},  {240, false, true, false, "---", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(UiDriver::ReadText(Cell(c.level)->GetGameObject(), "levelTxt"), std::to_string(c.level));
        EXPECT_EQ(On(c.level, "current"), c.current);
        EXPECT_EQ(On(c.level, "locked"), c.locked);
        EXPECT_EQ(On(c.level, "videoLocked"), c.video);
        EXPECT_EQ(Stars(c.level), c.stars);
        EXPECT_EQ(Picture(c.level) == "map/level_special", c.special);
        if (c.special) {
            // The lock covers the cell, so it needs the special picture too, even where it is
            // hidden.
            EXPECT_EQ(Cell(c.level)->GetGameObject()->FindChild("locked")->GetComponent<engine::Image>()->Sprite(),
                      "map/level_special");
        } else {
            EXPECT_EQ(Picture(c.level), normal);
        }
    }
    // One badge drawn, one report: 240 cells built must not send more than a single
    // VideoButtonShow.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !AdKinds().empty(); }, 3000));
    EXPECT_EQ(AdKinds(), std::vector<std::string>{"VideoButtonShow"});
}

TEST_F(MapTest, TheVideoBadgeNeedsALoginAndTheFlagWhileTheRefreshNeedsOnlyAVideo) {
    struct Case {
        const char* name;
        bool login, mapAd;
        bool drawn, refreshed;
    };
    // In the second case level 8 is drawn with a plain lock and gets the badge at the first
    // refresh, as only the drawing asks for the flag. Logged out, it keeps the lock in both.
    const Case cases[] = {
        {"logged in with the flag", true, true, true, true},
        {"logged in without the flag", true, false, false, true},
        {"logged out", false, true, false, false},
    };
    ReadyVideo();
    Progress(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::HttpNetWork::isLogin = c.login;
        game::UserData::GetInstance().map_ad = c.mapAd;
        ASSERT_TRUE(OpenBuilt());
        // Reports from the drawing have to arrive before the count is taken, or they would look
        // like reports from the refresh.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        const size_t shows = AdKinds().size();
        EXPECT_EQ(On(8, "videoLocked"), c.drawn);
        EXPECT_EQ(On(8, "locked"), !c.drawn);
        // Just past one interval, so exactly the first check has run.
        FrameDriver::RunFor(MapWindow::kVideoCheckSeconds + 0.1f);
        EXPECT_EQ(On(8, "videoLocked"), c.refreshed);
        EXPECT_EQ(On(8, "locked"), !c.refreshed);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(AdKinds().size(), shows) << "the refresh reports nothing";
        // The next case needs a new opening, since login and flag are read when the cells are
        // drawn.
        CloseMap();
    }
}

TEST_F(MapTest, AtTheLastLevelTheLastCellShowsItsStarsAndTheRefreshStops) {
    LogIn();
    ReadyVideo();
    Progress(240, {{240, 1}});
    ASSERT_TRUE(OpenBuilt());
    EXPECT_FALSE(On(240, "current"));
    EXPECT_EQ(Stars(240), "*--");
    // Drops what opening the map has logged, so only later checks would be found.
    log.Clear();
    // Covers two intervals, so a check that runs only once more would be noticed as well.
    FrameDriver::RunFor(MapWindow::kVideoCheckSeconds * 2 + 0.1f);
    EXPECT_FALSE(log.Contains("video check"));
}

// ---- Video unlock.

class MapVideoTest : public MapTest {
protected:
    // The base runs first, since login and video build on its set-up. With both in place, the cell
    // after the newest level shows the badge.
    void SetUp() override {
        MapTest::SetUp();
        LogIn();
        ReadyVideo();
    }
};

// Follows an unlock through its two halves. The reward stores the level and asks for the upload;
// only the completed upload moves the map on. Between the two, the data says 13 while the map
// still says 12, and the waiting window covers the gap.
TEST_F(MapVideoTest, AWatchedVideoUnlocksTheNextLevelAndTheUploadRedrawsThreeCells) {
    Progress(12);
    ASSERT_TRUE(OpenBuilt());
    BusRecorder bus({MessageDefine::Msg_UploadLevel});
    ASSERT_TRUE(On(13, "videoLocked"));
    Cell(13)->OnClickSelf();
    // The tag names what the video was for; the reward is matched against it when the video ends.
    EXPECT_EQ(game::SDKManager::videoPos, "unlockLevel");
    EXPECT_TRUE(log.Contains("GA_DesignEvent----single_video"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count() == 1; }, 300)) << "the video ended with its reward";
    EXPECT_TRUE(game::GameData::GetInstance().IsLevelUnlock(13));
    EXPECT_EQ(game::GameData::GetNewstLevel(), 13);
    EXPECT_EQ(Map()->newestLevel, 12) << "the map waits for the upload";
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    EXPECT_TRUE(log.Contains("GA_DesignEvent----single_video_complete"));
    // Shows that the waiting window has no short timeout of its own that would free the map before
    // the answer.
    FrameDriver::RunFor(1);
    EXPECT_TRUE(Showing(UIWindowName::Waiting)) << "up until the upload is done";

    Send(MessageDefine::Msg_UploadLevelComplete);
    EXPECT_EQ(Map()->newestLevel, 13);
    EXPECT_FALSE(On(12, "current"));
    EXPECT_TRUE(On(13, "current"));
    EXPECT_FALSE(On(13, "videoLocked"));
    // Either lock will do: whether another video is ready after this one is left open here.
    EXPECT_TRUE(On(14, "videoLocked") || On(14, "locked"));
    // Cells 12, 13 and 14 are the ones redrawn.
    EXPECT_FALSE(On(15, "videoLocked")) << "only three cells are redrawn";
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // Separate requests: their arrival order is the network's.
    const std::vector<std::string> kinds = AdKinds();
    // Counted one by one, since comparing the whole list would depend on the order of arrival.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "VideoButtonClick"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "VideoReward"), 1);

    // The first completion used up the pending unlock, so the newest level must not rise to 14.
    Send(MessageDefine::Msg_UploadLevelComplete);
    EXPECT_EQ(Map()->newestLevel, 13) << "a completion without a pending unlock changes nothing";
}

// Two near misses, each with one condition wrong: a reward under another tag, and the right tag
// without a reward. Both must leave level 13 locked and send no upload.
TEST_F(MapVideoTest, AnotherTagOrAnUnwatchedVideoUnlocksNothing) {
    Progress(12);
    ASSERT_TRUE(OpenBuilt());
    BusRecorder bus({MessageDefine::Msg_UploadLevel});
    struct Case {
        const char* tag;
        bool earned;
    };
    for (const Case& c : {Case{"coin", true}, Case{"unlockLevel", false}}) {
        SCOPED_TRACE(c.tag);
        // Sets the tag and sends the end of the video directly, so the result does not depend on a
        // played ad.
        game::SDKManager::videoPos = c.tag;
        Send(MessageDefine::Msg_VideoOver, c.earned);
        EXPECT_FALSE(game::GameData::GetInstance().IsLevelUnlock(13));
        EXPECT_TRUE(bus.Empty());
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
    }
}

// The upper edge: after 240 there is no further cell to turn into the next one.
TEST_F(MapVideoTest, UnlockingTheLastLevelRedrawsTwoCells) {
    Progress(239);
    ASSERT_TRUE(OpenBuilt());
    game::SDKManager::videoPos = "unlockLevel";
    Send(MessageDefine::Msg_VideoOver, true);
    Send(MessageDefine::Msg_UploadLevelComplete);
    EXPECT_EQ(Map()->newestLevel, 240);
    EXPECT_FALSE(On(239, "current"));
    EXPECT_FALSE(On(240, "current")) << "the last level shows its stars";
    EXPECT_FALSE(On(240, "locked"));
    // A redraw that reached for a cell 241 would have to show up here as an error.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "MapWindow"));
}

// ---- Star bar and claims.

class MapStarTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        LogIn();
        // Known balances, so the claim test can expect exact sums: 100 + 50 coins and 7 + 3 cash.
        game::UserData::GetInstance().SetCoin(100, true);
        game::UserData::GetInstance().SetCash(7, true);
    }
    // 30 boxes, the first `claimed` of them taken.
    static void StarState(int stars, int claimed) {
        game::StarInfoData info;
        info.star = stars;
        // Ids start at 1, while the vector starts at 0, so box 2 is levels[1] in the checks below.
        for (int id = 1; id <= 30; ++id) info.levels.push_back({id, id <= claimed});
        game::DataCache::Instance().starData = info;
    }
    // Replaces the cached state, then announces it as if the server had answered. The wait lets
    // the bar finish filling; before that its amount lies between the old and the new value.
    void Draw(int stars, int claimed) {
        StarState(stars, claimed);
        Send(MessageDefine::Msg_RequestStarInfoComplete, true);
        FrameDriver::RunFor(MapWindow::kFillSeconds + 0.1f);
    }
    // n is the place on the bar, 1 to 3, not the box id. Place 1 shows box 4 once the first three
    // are claimed.
    engine::GameObject* Box(int n) { return MapRoot()->FindChild("starBar/box" + std::to_string(n)); }
    engine::Image* BoxImage(int n) { return Box(n)->FindChild("img")->GetComponent<engine::Image>(); }
    bool Clickable(int n) { return Box(n)->GetComponent<engine::Button>()->Interactable(); }
};

TEST_F(MapStarTest, TheBarFillsPlacesTheBoxesAndGivesEachItsState) {
    ASSERT_TRUE(OpenBuilt());
    Draw(100, 4);  // group 1: boxes 4, 5, 6 at 96, 120, 144 over a base of 72
    engine::GameObject* bar = MapRoot()->FindChild("starBar");
    const float width = bar->FindChild("progressBar")->GetComponent<engine::RectTransform>()->Size().x;
    // The fill counts within the group only: (100 - 72) / (144 - 72) = 28 / 72, about 0.39.
    EXPECT_NEAR(bar->FindChild("progressBar")->GetComponent<engine::Image>()->FillAmount(), 28.0f / 72, 1e-4);
    // The boxes stand where the bar reaches their thresholds. These are 24 stars apart, which puts
    // the first two at one and two thirds of the width.
    EXPECT_NEAR(Box(1)->GetComponent<engine::RectTransform>()->AnchoredPosition().x, width / 3, 0.01);
    EXPECT_NEAR(Box(2)->GetComponent<engine::RectTransform>()->AnchoredPosition().x, width * 2 / 3, 0.01);
    // The text shows the full star count against the last threshold of the group, not the part
    // within it.
    EXPECT_EQ(UiDriver::ReadText(MapRoot(), "starBar/starNum"), "100/144");
    EXPECT_EQ(UiDriver::ReadText(MapRoot(), "starBar/box1/num"), "96");
    EXPECT_EQ(UiDriver::ReadText(MapRoot(), "starBar/box3/num"), "144");
    struct Case {
        int place;
        const char* picture;
        bool grey, clickable;
    };
    // Box 4 (quality 1) claimed, box 5 (quality 2) ahead, box 6 (quality 3) ahead.
    for (const Case& c : {Case{1, "chest/star_open_1", true, false}, Case{2, "chest/star_2", true, false},
                          Case{3, "chest/star_3", true, false}}) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(BoxImage(c.place)->Sprite(), c.picture);
        // Grey covers two cases: box 4 has been taken, while boxes 5 and 6 are still out of reach.
        // The open picture tells them apart.
        EXPECT_EQ(BoxImage(c.place)->Grey(), c.grey);
        EXPECT_EQ(Clickable(c.place), c.clickable);
    }
    // 120 is exactly the threshold of box 5, so the comparison must include equality.
    Draw(120, 4);
    EXPECT_FALSE(BoxImage(2)->Grey()) << "exactly its threshold reaches a box";
    EXPECT_TRUE(Clickable(2));
}

TEST_F(MapStarTest, LoggedOutATapAsksForALogin) {
    // Takes back the login from SetUp before the map opens, so the bar is drawn and tapped as
    // logged out.
    game::HttpNetWork::isLogin = false;
    ASSERT_TRUE(OpenBuilt());
    BusRecorder bus({MessageDefine::Msg_ReLogin});
    ASSERT_TRUE(UiDriver::Click(MapRoot(), "starBar/box1"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }, 120));
    engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"),
              engine::LocalizationTable::Instance().Translate("Lose connection,please login!"));
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Login");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return bus.Count() == 1; }, 120));
    // Lets pending traffic finish first, so an unwanted claim request would have arrived by now.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo("star/receive").empty());
}

// Claims the same box twice. The refusal must change nothing and leave the box open for another
// try; the grant must mark just this box and add the reward, whatever star state comes with it.
TEST_F(MapStarTest, OnlyAGrantedClaimMarksTheBoxAndCreditsTheReward) {
    ASSERT_TRUE(OpenBuilt());
    Draw(60, 1);  // box 2 (quality 2) claimable
    // Without the card beforehand, the count of 4 found later can come only from this reward.
    game::GameData::GetInstance().OwnItemDic.erase(102);
    // The replies are used in order: the refusal answers the first tap and the grant the second.
    server.QueueReplies(
        "star/receive",
        {FakeGameServer::Reply::Json(R"({"code":"1","success":"false"})"),
         // A state after the claim that disagrees with the client's: only the reward counts.
         FakeGameServer::Reply::Ok({{"info",
                                     {{"star", 0},
                                      {"levels",
                                       {{{"id", 1}, {"claimed", false}},
                                        {{"id", 2}, {"claimed", false}},
                                        {{"id", 3}, {"claimed", true}}}}}},
                                    {"reward",
                                     {{"coin", 50},
                                      {"cash", 3},
                                      {"cards", {{{"id", 102}, {"count", 4}, {"first_get", true}}}}}}})});
    ASSERT_TRUE(UiDriver::Click(MapRoot(), "starBar/box2"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Entered(UIWindowName::TipsSingleButton); }, 3000));
    const auto first = server.RequestsTo("star/receive").at(0);
    EXPECT_EQ(first.Field("type"), "0");
    // The request names the box by its id, counted from 1.
    EXPECT_EQ(first.Field("level"), "2");
    engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsSingleButton)->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"),
              engine::LocalizationTable::Instance().Translate("You already claimed this!"));
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/Button/ButtonTxt"), "Continue");
    EXPECT_FALSE(game::DataCache::Instance().starData->levels[1].claimed) << "a refusal claims nothing";
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 100);
    EXPECT_FALSE(Showing(UIWindowName::OpenBox));
    EXPECT_TRUE(Clickable(2));
    // The message is closed before the second tap, so that it does not stand over the map.
    ui().CloseAllPopWindow(false, true);
    Step(2);

    ASSERT_TRUE(UiDriver::Click(MapRoot(), "starBar/box2"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::OpenBox); }, 3000));
    const game::StarInfoData& state = *game::DataCache::Instance().starData;
    // The reply said 0 stars, three boxes, box 2 open and box 3 claimed. None of this is taken
    // over: the client keeps 60 stars and 30 boxes and marks box 2 itself.
    EXPECT_EQ(state.star, 60);
    ASSERT_EQ(state.levels.size(), 30u);
    EXPECT_TRUE(state.levels[0].claimed);
    EXPECT_TRUE(state.levels[1].claimed);
    EXPECT_FALSE(state.levels[2].claimed);
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 150);
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 10);
    ASSERT_EQ(game::GameData::GetInstance().OwnItemDic.count(102), 1u);
    // The four cards of the reward are booked as exp on the new item.
    EXPECT_EQ(game::GameData::GetInstance().OwnItemDic[102].exp, 4);
    EXPECT_FALSE(Clickable(2)) << "the bar is redrawn";
    EXPECT_EQ(BoxImage(2)->Sprite(), "chest/star_open_2");
    auto* open = dynamic_cast<game::OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->box, game::BoxLevel::Blue) << "quality 2";
    EXPECT_EQ(open->rewardData.coin, 50);
    ASSERT_EQ(open->rewardData.cards.size(), 1u);
    EXPECT_TRUE(open->rewardData.cards[0].first_get);

    // The box reveals coins, cash, then the card, one tap each; the next lays the cards out with OK.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::OpenBox); }, 120));
    engine::GameObject* box = open->GetGameObject();
    EXPECT_EQ(box->FindChild("shadow/boxImg")->GetComponent<engine::Image>()->Sprite(), "chest/box_4");
    // The ids to expect for coins, cash and the card. The panel is read straight after each tap,
    // so one tap must bring exactly the next one.
    for (const int id : {800, 900, 102}) {
        ASSERT_TRUE(UiDriver::Click(box, "bgTrigger"));
        ASSERT_NE(open->currentShowObj(), nullptr);
        const auto* panel = open->currentShowObj()->GetComponent<game::OpenBoxPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->data.id, id);
    }
    ASSERT_TRUE(UiDriver::Click(box, "bgTrigger"));
    // Looks at the whole chain of parents, since the button can be switched on itself while its
    // parent is still hidden.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return box->FindChild("Ok")->ActiveInHierarchy(); }, 240));
    ASSERT_TRUE(UiDriver::Click(box, "Ok"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return !ui().GetWindow(UIWindowName::OpenBox); }, 120));
}

// A failed transport is not a refusal: the dialog offers another try, and the request has to
// remember its box for it.
TEST_F(MapStarTest, ATransportFailureOffersRetryForTheSameBox) {
    ASSERT_TRUE(OpenBuilt());
    Draw(30, 0);
    // Stays in force for later requests too, so the retry fails as well; only its sending is
    // checked.
    server.SetReply("star/receive", FakeGameServer::Reply::Raw("down", 500));
    ASSERT_TRUE(UiDriver::Click(MapRoot(), "starBar/box1"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }, 3000));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Retry");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Cancel");
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("star/receive").size() == 2; }, 3000));
    EXPECT_EQ(server.RequestsTo("star/receive")[1].Field("level"), "1");
    EXPECT_FALSE(game::DataCache::Instance().starData->levels[0].claimed);
}

// ---- Opening and leaving.

TEST_F(MapTest, GotoLevelOpensItsInformationBeforeTheCellsOnce) {
    Progress(12);
    // Set before opening, as the map reads the wish when it opens and then clears it.
    MapWindow::GotoLevel = 12;
    Open();
    // 999 is more than the list can hold and stands for "not seen yet"; the count is taken only in
    // the first frame that shows the information.
    size_t madeWhenShown = 999;
    ASSERT_TRUE(FrameDriver::RunUntil([&] {
        if (madeWhenShown == 999 && Showing(UIWindowName::LevelInfo)) madeWhenShown = Made();
        return Built() && Entered(UIWindowName::LevelInfo);
    }, 300));
    // Fewer than 240 cells at that moment proves that the information did not wait for the list.
    EXPECT_LT(madeWhenShown, 240u);
    EXPECT_EQ(dynamic_cast<game::LevelInfoWindow*>(ui().GetWindow(UIWindowName::LevelInfo))->Level, 12);
    EXPECT_EQ(MapWindow::GotoLevel, 0);
    ui().Close(UIWindowName::LevelInfo, false, false);
    CloseMap();
    // The second opening has no wish left, so the half second after it must pass without the
    // information window.
    ASSERT_TRUE(OpenBuilt());
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::LevelInfo)) << "once";
}

TEST_F(MapTest, AFirstVisitPutsTheNewestLevelBelowTheTopAndLaterVisitsReturnWhereTheyLeft) {
    Progress(100);
    ASSERT_TRUE(OpenBuilt());
    // Two frames for the scroll position to take effect before rectangles are compared.
    Step(2);
    auto* viewport = MapRoot()->FindChild("scroll/viewport")->GetComponent<engine::RectTransform>();
    auto* newest = Cell(100)->GetGameObject()->GetComponent<engine::RectTransform>();
    // Its top edge, so the row comes whole with its badges above it.
    const float below = viewport->GetWorldRect().YMax() - newest->GetWorldRect().YMax();
    // y grows upwards, so the viewport's top minus the cell's top is the distance down. One unit
    // of tolerance covers rounding.
    EXPECT_NEAR(below, MapWindow::kNewestBelowTop, 1.0f);

    auto* scroll = MapRoot()->FindChild("scroll")->GetComponent<engine::ScrollRect>();
    // A place far from the one chosen on a first visit, so returning to it cannot be mistaken for
    // another jump to the newest level.
    scroll->SetVerticalNormalizedPosition(0.3f);
    CloseMap();
    ASSERT_TRUE(OpenBuilt());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.3f, 1e-4);
}

TEST_F(MapTest, BackEndsTheCareerPathAndOpensHomeOnMatch) {
    struct Case {
        const char* name;
        bool key;
    };
    for (const Case& c : {Case{"the back key", true}, Case{"the back button", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenBuilt());
        // Begun by hand, so that the empty path afterwards must be the work of leaving.
        game::InterstitialController::CurrentBeginPath = game::InterstitialController::SingleGame;
        if (c.key) {
            engine::Input::KeyDown(engine::KeyCode::Escape);
            Step();
        } else {
            ASSERT_TRUE(UiDriver::Click(MapRoot(), "btnBack"));
        }
        // Checked before Home is waited for: the path ends with the tap itself, not with the
        // change of windows.
        EXPECT_TRUE(game::InterstitialController::CurrentBeginPath.empty());
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Home) && !Showing(UIWindowName::Map); }, 120));
        EXPECT_EQ(dynamic_cast<game::HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page, game::HomePageEnum::Match);
        FrameDriver::RunFor(0.5f);
        // The map is hidden but not destroyed after the switch, which is what lets a later visit
        // find its cells and position again.
        EXPECT_NE(Map(), nullptr) << "kept in the cache";
        // Clears the cache too, so the next case opens a new map.
        ui().CloseAllWindow(false, true);
        Step(2);
    }
}

TEST_F(MapTest, TheShopPageLeavesOnceForTheRequestedSection) {
    struct Case {
        game::ShopPageEnum asked, landing;
    };
    // Cash and Coin lead to their own section, while Box lands on Coin.
    for (const Case& c : {Case{game::ShopPageEnum::Cash, game::ShopPageEnum::Cash},
                          Case{game::ShopPageEnum::Coin, game::ShopPageEnum::Coin},
                          Case{game::ShopPageEnum::Box, game::ShopPageEnum::Coin}}) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        ASSERT_TRUE(OpenBuilt());
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, game::HomePageEnum::Rank);
        EXPECT_TRUE(Showing(UIWindowName::Map)) << "other pages are ignored";
        game::CoinShopWindow::gotoPage = c.asked;
        // Normal serves as a blank value: anything else found afterwards was written by the
        // message.
        game::HomeWindow::ifShopGotoPos = game::ShopPageEnum::Normal;
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, game::HomePageEnum::Shop);
        EXPECT_EQ(game::HomeWindow::ifShopGotoPos, c.landing);
        // Blanked again before the second message, so a map that still answered while leaving
        // would be caught writing it.
        game::HomeWindow::ifShopGotoPos = game::ShopPageEnum::Normal;
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, game::HomePageEnum::Shop);
        EXPECT_EQ(game::HomeWindow::ifShopGotoPos, game::ShopPageEnum::Normal) << "once";
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Home) && !Showing(UIWindowName::Map); }, 120));
        ui().CloseAllWindow(false, true);
        Step(2);
    }
}

// A rule that shows an interstitial on every level, the level counted and the career path begun.
TEST_F(MapTest, EnteringMakesItTheCareerAndOffersTheDaysGiftBeforeADueInterstitial) {
    using IC = game::InterstitialController;
    LogIn();
    ReadyVideo();
    testing_support::InterstitialOnEveryLevel();
    // A running total over the whole test, so each case compares with its own starting count.
    auto interstitials = [&] { return testing_support::InterstitialsShown(fakes->ads); };
    // Without a loaded interstitial the gift case would show none anyway, and its zero would prove
    // nothing about the order.
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] {
            game::MopubCenter* centre = game::MopubCenter::GetInstance();
            return centre && centre->HasInterstitial();
        },
        300));
    struct Case {
        bool dayActive;
        bool gift;
        size_t shown;
    };
    // Both cases have an interstitial due; only the day's gift differs. With the gift none is
    // shown, without it exactly one.
    for (const Case& c : {Case{true, true, 0}, Case{false, false, 1}}) {
        SCOPED_TRACE(c.dayActive ? "the day's gift" : "no gift");
        // Any mode other than 1 will do, so that opening the map is what sets the career mode.
        game::GameShare::CurMode = 3;
        game::DataCache::Instance().day_active = c.dayActive;
        // Done for each case, as the rule needs a counted level and a begun path before an
        // interstitial is due.
        IC::CountSingleGame();
        IC::Begin(IC::SingleGame);
        const size_t before = interstitials();
        ASSERT_TRUE(OpenBuilt());
        EXPECT_EQ(game::GameShare::CurMode, 1);
        Step(2);
        EXPECT_EQ(Showing(UIWindowName::RandomGift), c.gift);
        EXPECT_EQ(interstitials(), before + c.shown);
        ui().CloseAllWindow(false, true);
        Step(2);
    }
}

TEST_F(MapTest, NextAfterAWinReturnsThroughTheLobbyToTheNextLevelsInformation) {
    Progress(12);
    // The wish is set inside the callback, on the way to the map, and not before the lobby is
    // entered. Level 13 is not unlocked here, yet its information has to open.
    game::Menu::ReturnToLobby(UIWindowName::Map, [] { MapWindow::GotoLevel = 13; });
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::LevelInfo); }, 900));
    EXPECT_TRUE(Showing(UIWindowName::Map));
    EXPECT_EQ(dynamic_cast<game::LevelInfoWindow*>(ui().GetWindow(UIWindowName::LevelInfo))->Level, 13);
}

}  // namespace
