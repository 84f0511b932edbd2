/*
 * Fills a single arena cell from EntryData records and checks what it shows, posts and sends. The
 * fixture builds the cell from its template; a test then sets the record and the static state it
 * depends on, such as the login flag, calls Init, and reads child objects by path. Record and cell
 * stay linked after Init: the cool-down test changes the shared record and steps frames to see the
 * cell follow. Messages are caught by a BusRecorder, and ad reports are read from the fake
 * server's request list. Several statics outlive a row, so loops set or clear them before the next
 * Init.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using testing_support::UiDriver;

namespace {

// One arena cell made from the shipped template, in English.
class SingleEntryTest : public DuelSceneTest {
protected:
    // The login flag, the loaded terms and the current language are in place before the template
    // is instantiated, so code that runs while the cell is made finds them. A test that needs a
    // logged-out player lowers the flag afterwards.
    void SetUp() override {
        DuelSceneTest::SetUp();
        HttpNetWork::isLogin = true;
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        auto templ = engine::Resources::Load<engine::Template>("prefab/ui/EntryCell");
        ASSERT_NE(templ, nullptr);
        object = templ->Instantiate();
        cell = object->GetComponent<SingleEntry>();
        ASSERT_NE(cell, nullptr);
    }
    void TearDown() override {
        // The cell is destroyed before the base fixture is taken down. The new-arena switch is
        // static and the arena test ends with it true, so without the reset a later test would
        // start with arenas above six open.
        engine::World::Instance().DestroyImmediate(object);
        GameData::isOpenNewArena = false;
        DuelSceneTest::TearDown();
    }
    // Paths are relative to the cell's root object, so they follow the template's hierarchy:
    // "btnCell/feeTxt" is the child feeTxt of btnCell.
    std::string Read(const char* path) const { return UiDriver::ReadText(object, path); }

    // The fixture destroys this object itself in TearDown. The component pointer below belongs to
    // it and is dead once the object is gone.
    engine::GameObject* object = nullptr;
    SingleEntry* cell = nullptr;
};

TEST_F(SingleEntryTest, TheCellWritesItsFeePrizeCardsAndTheFormattedUnlockRule) {
    // The English text is worded differently from its key, so the expected "5 wins within 3 days"
    // can come only from a lookup in the table, not from formatting the key itself.
    engine::LocalizationTable::Instance().SetTranslation("Win {0} duels in {1} days", "English",
                                                         "{0} wins within {1} days");
    auto arena = std::make_shared<EntryData>();
    arena->id = 3;
    arena->fee = 12500;
    arena->price = 25000;
    arena->name = "Forest";
    arena->cards = {5, 12};
    arena->is_unlock = false;
    // The first element is the term to translate and the rest fill its placeholders by position:
    // "5" goes to {0} and "3" to {1}.
    arena->unlock_rule = {"Win {0} duels in {1} days", "5", "3"};
    // Progress and goal: 3 of 10 gives a bar filled to 3 / 10 = 0.3 and the text "3/10".
    arena->unlock_process = {3, 10};
    cell->Init(arena);
    // The label is looked up here as well, so the check holds whatever the shipped translation
    // says. The number is fixed: 12500 must come out grouped as "12,500".
    EXPECT_EQ(Read("btnCell/feeTxt"),
              engine::LocalizationTable::Instance().Translate("ENTRY FEE:") + "12,500");
    EXPECT_EQ(Read("prizeTxt"), "25,000");
    EXPECT_EQ(Read("nameTxt"), "Forest");
    // Card counts map to their labels by index: cards[0] = 5 is written on card0 as "x5", and
    // cards[1] = 12 on card1 as "x12".
    EXPECT_EQ(Read("reward/card0"), "x5");
    EXPECT_EQ(Read("reward/card1"), "x12");
    EXPECT_EQ(Read("lockObj/lockText"), "5 wins within 3 days");
    EXPECT_FLOAT_EQ(UiDriver::Find(object, "lockObj/proImg")->GetComponent<engine::Image>()->FillAmount(),
                    0.3f);
    EXPECT_EQ(Read("lockObj/proImg/protext"), "3/10");
}

TEST_F(SingleEntryTest, ArenasAboveSixWaitForNewArenasToOpen) {
    struct Case {
        int id;
        bool open;
        bool shown;
    };
    // Six and seven with the switch closed pin both sides of the limit, and seven with it open
    // shows that the switch lifts it. The rows share one cell, so the third also needs Init to
    // bring back an object the second left inactive.
    for (const Case& c : {Case{6, false, true}, Case{7, false, false}, Case{7, true, true}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.open ? " open" : " closed"));
        // The switch must be set before Init: the active state is read straight afterwards with no
        // frame stepped, so the cell has to decide during that call.
        GameData::isOpenNewArena = c.open;
        auto arena = std::make_shared<EntryData>();
        arena->id = c.id;
        arena->is_unlock = true;
        cell->Init(arena);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
    }
}

TEST_F(SingleEntryTest, ArenaOnesScenePictureFollowsThePlayersSceneStyle) {
    struct Case {
        int id;
        bool hunting, oldScene, shown;
        const char* sprite;
    };
    // The first two rows differ only in the scene style and must give different pictures. The last
    // two each break one condition, another arena and then hunting mode, and the picture must be
    // hidden although the old style is chosen.
    for (const Case& c : {Case{1, false, true, true, SingleEntry::kOldTex},
                          Case{1, false, false, true, SingleEntry::kNewTex}, Case{2, false, true, false, ""},
                          Case{1, true, true, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.hunting ? " hunting" : " duel") + (c.oldScene ? " old" : " new"));
        // Both inputs live outside the record, one on the player singleton and one on the cell,
        // and have to be set before Init fills the picture.
        UserData::GetInstance().useOldScene = c.oldScene;
        cell->hunting = c.hunting;
        auto arena = std::make_shared<EntryData>();
        arena->id = c.id;
        arena->is_unlock = true;
        cell->Init(arena);
        engine::GameObject* scene = UiDriver::Find(object, "picture/sceneImg");
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->ActiveSelf(), c.shown);
        // A hidden picture may keep the sprite of an earlier row, so the sprite is compared only
        // when it shows. The empty names in the table are fillers.
        if (c.shown) {
            EXPECT_EQ(scene->GetComponent<engine::Image>()->Sprite(), c.sprite);
        }
    }
}

TEST_F(SingleEntryTest, ATapDisarmsTheCellAndAVideoTapIsTaggedAndReported) {
    struct Case {
        bool hunting;
        const char* tag;
        size_t designEvents;
    };
    // Mode decides both the tag and the design event: arena 4 gives "video_arena4" with one event
    // in a duel, but "hunting_video_4" with none in hunting. The tags differ, so one row's events
    // cannot be counted in the other.
    for (const Case& c : {Case{false, "video_arena4", 1}, Case{true, "hunting_video_4", 0}}) {
        SCOPED_TRACE(c.tag);
        // The first row leaves this static flag true, and a set flag stops the cell from posting
        // taps. Without the reset the second row's tap would be lost.
        SingleEntry::clickedVideo = false;
        cell->hunting = c.hunting;
        auto arena = std::make_shared<EntryData>();
        arena->id = 4;
        arena->is_unlock = true;
        cell->Init(arena);
        // The recorder starts after Init and listens for the tap message alone, so the single
        // value 4 below is the arena id carried by this tap.
        BusRecorder taps({Msg::Msg_ClickEntryCell});
        cell->OnClickCell();
        EXPECT_EQ(taps.Values<int>(), std::vector<int>{4});
        EXPECT_FALSE(UiDriver::Find(object, "btnCell")->GetComponent<engine::Button>()->Interactable());
        EXPECT_FALSE(UiDriver::Find(object, "btnVideo")->GetComponent<engine::Button>()->Interactable());
        // Filling the cell again with the same record arms the button the tap switched off, so the
        // video half of the row starts from a live cell.
        cell->Init(arena);
        EXPECT_TRUE(UiDriver::Find(object, "btnCell")->GetComponent<engine::Button>()->Interactable());

        // The server keeps requests from earlier rows, so the test remembers the count and waits
        // for it to grow. A plain check for a non-empty list would pass at once in the second row
        // and read the first row's report.
        const size_t reports = server.RequestsTo("ads/upload").size();
        cell->OnClickVideo();
        EXPECT_TRUE(SingleEntry::clickedVideo);
        EXPECT_EQ(SDKManager::videoPos, c.tag);
        EXPECT_EQ(DesignEvents(c.tag), c.designEvents);
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("ads/upload").size() > reports; }, 5000));
        const auto report = server.RequestsTo("ads/upload").back();
        EXPECT_EQ(report.Field("type"), "VideoButtonClick");
        EXPECT_EQ(report.Field("ad_channel"), c.tag);
        // Drops the message of the first tap; otherwise the recorder would hold the earlier 4 and
        // the check for no message would fail.
        taps.Clear();
        cell->OnClickCell();
        EXPECT_TRUE(taps.Empty()) << "a video is under way";
    }
}

TEST_F(SingleEntryTest, ATapWithoutARecordWhileLoggedOutAsksForALogin) {
    // SetUp made the cell while logged in and no Init follows, so the cell has no record and the
    // flag is down only from here on.
    HttpNetWork::isLogin = false;
    // Listening for both messages lets one recorder show that the login request went out and that
    // the tap was not also posted as an arena click.
    BusRecorder relogin({Msg::Msg_ReLogin, Msg::Msg_ClickEntryCell});
    cell->OnClickCell();
    BaseWindow* tips = UIManager::Instance()->GetWindow(UIWindowName::TipsDoubleButton);
    ASSERT_NE(tips, nullptr);
    // The dialog is read and clicked after it has finished entering, so the click does not depend
    // on a window that is still moving in.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return tips->CurState() == UIWindowState::DidEnter; }, 60));
    EXPECT_EQ(UiDriver::ReadText(tips->GetGameObject(), "Bg/contentTxt"), "Lose connection,please login!");
    ASSERT_TRUE(UiDriver::Click(tips->GetGameObject(), "Bg/leftButton"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count(Msg::Msg_ReLogin) == 1; }, 60));
    // Checked last, after the frames that carried the login request, so a late arena click would
    // be caught too.
    EXPECT_EQ(relogin.Count(Msg::Msg_ClickEntryCell), 0u);
}

TEST_F(SingleEntryTest, TheWifiButtonOpensTheWifiLobbyForItsArena) {
    auto arena = std::make_shared<EntryData>();
    arena->id = 5;
    arena->is_unlock = true;
    cell->Init(arena);
    // The top bar is opened first so that its absence at the end means the tap closed it. Without
    // this the last check would pass for a window that was never there.
    UIManager::Instance()->Show(UIWindowName::Top, false);
    cell->OnClickWIFI();
    EXPECT_EQ(HomeGamePanel::lastIndex, 5);
    // Shared pointers compare by address, so the current entry must be the very record given to
    // Init and not an equal copy.
    EXPECT_EQ(Config::curEntry, arena);
    EXPECT_FALSE(UiDriver::Find(object, "btnCell")->GetComponent<engine::Button>()->Interactable());
    // The lobby opens over several frames, so the test waits for it. The top bar is examined once
    // the lobby is showing.
    EXPECT_TRUE(FrameDriver::RunUntil([] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::HomeSearch); }, 120));
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Top));
}

}  // namespace

// No rewarded video is loaded in this fixture: a shown panel has its button off and the loading label.
TEST_F(SingleEntryTest, TheFreeJoinPanelFollowsTheLockTheCountAndTheLogin) {
    struct Case {
        const char* name;
        bool hunting;
        bool loggedIn;
        bool unlocked;
        int adCd;
        int count;
        bool panel;
        bool lock;
    };
    // The rows vary the inputs around an open arena with a video offer. A count of 0 hides the
    // panel in hunting but not in a duel, so the count matters to hunting alone. The logged-out
    // row is locked as well, yet shows neither panel nor lock.
    const Case cases[] = {
        {"no video offer", false, true, true, EntryData::kNoVideoOffer, 0, false, false},
        {"open arena", false, true, true, 0, 0, true, false},
        {"locked arena", false, true, false, 0, 0, false, true},
        {"hunting with joins left", true, true, true, 0, 2, true, false},
        {"hunting without joins", true, true, true, 0, 0, false, false},
        {"logged out", false, false, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpNetWork::isLogin = c.loggedIn;
        cell->hunting = c.hunting;
        auto arena = std::make_shared<EntryData>();
        arena->id = 3;
        arena->is_unlock = c.unlocked;
        arena->ad_cd = c.adCd;
        arena->count = c.count;
        // The two offer fields are kept in step: the row with kNoVideoOffer closes the offer, and
        // a cool-down of 0 leaves it open.
        arena->isVideoOpen = c.adCd != EntryData::kNoVideoOffer;
        cell->Init(arena);
        EXPECT_EQ(UiDriver::Find(object, "btnVideo")->ActiveSelf(), c.panel);
        EXPECT_EQ(UiDriver::Find(object, "lockObj")->ActiveSelf(), c.lock);
        EXPECT_FALSE(UiDriver::Find(object, "btnVideo")->GetComponent<engine::Button>()->Interactable());
        EXPECT_FALSE(UiDriver::Find(object, "btnVideo/able")->ActiveSelf());
        // The loading label is expected on a shown panel and also when logged out, where it is
        // written although the panel is hidden. The term is a lookup key and must match the
        // table's spelling letter for letter.
        if (c.panel || !c.loggedIn) {
            EXPECT_EQ(Read("btnVideo/Label"), engine::LocalizationTable::Instance().Translate("Videon in loading"));
        }
    }
}

TEST_F(SingleEntryTest, ADuelCoolDownCountsDownBySecondAndArenaOneHasNone) {
    auto arena = std::make_shared<EntryData>();
    arena->id = 2;
    arena->is_unlock = true;
    arena->isVideoOpen = true;
    // A full day is 24 * 3600 = 86400 seconds. The label counts it as 24 hours and does not roll
    // over into days.
    arena->ad_cd = 86400;
    cell->Init(arena);
    FrameDriver::Step();
    EXPECT_EQ(Read("btnVideo/Label"), "24:00:00");
    // Slightly over one second makes sure one tick has passed but not two: 86400 becomes 86399,
    // which is 23 * 3600 + 59 * 60 + 59 and reads "23:59:59".
    FrameDriver::RunFor(1.05f);
    EXPECT_EQ(arena->ad_cd, 86399);
    EXPECT_EQ(Read("btnVideo/Label"), "23:59:59");

    // The value is written into the record the cell already holds, with no new Init. Two ticks
    // then take it from 2 through 1 to 0, and with no video loaded the label falls back to the
    // loading text.
    arena->ad_cd = 2;
    FrameDriver::RunFor(2.1f);
    EXPECT_EQ(arena->ad_cd, 0);
    EXPECT_EQ(Read("btnVideo/Label"), engine::LocalizationTable::Instance().Translate("Videon in loading")) << "the state is set again at 0";

    auto first = std::make_shared<EntryData>();
    first->id = 1;
    first->is_unlock = true;
    first->isVideoOpen = true;
    // A non-zero value makes the exemption visible: the same 1.05 seconds that took one from arena
    // 2 must leave this at 500.
    first->ad_cd = 500;
    cell->Init(first);
    FrameDriver::RunFor(1.05f);
    EXPECT_EQ(first->ad_cd, 500) << "arena 1 ignores its cool-down";
    EXPECT_EQ(Read("btnVideo/Label"), engine::LocalizationTable::Instance().Translate("Videon in loading"));
}

namespace {

// An unlocked arena with its video offer open. The cool-down, count and other fields keep
// EntryData's defaults, so a test that depends on one of them sets it before calling Init.
std::shared_ptr<EntryData> OpenArena(int id) {
    auto arena = std::make_shared<EntryData>();
    arena->id = id;
    arena->is_unlock = true;
    arena->isVideoOpen = true;
    return arena;
}

}  // namespace

// With a rewarded video loaded: the live panel, and the fall back to the loading state when it goes.
TEST_F(SingleEntryTest, AReadyVideoMakesTheFreeJoinLiveAndItsLossFreezesIt) {
    testing_support::StartAdCentre();
    // A precondition for the rest of the test: with no video available, the live checks below
    // would fail for a reason that has nothing to do with the cell.
    ASSERT_TRUE(SDKManager::IsRewardADAvailable(SingleEntry::kVideo));
    const auto& terms = engine::LocalizationTable::Instance();
    // Both pointers stay good for the whole test because the same cell is refilled and not
    // replaced.
    auto* anim = UiDriver::Find(object, "btnVideo")->GetComponent<engine::Animator>();
    auto* button = UiDriver::Find(object, "btnVideo")->GetComponent<engine::Button>();

    auto arena = OpenArena(3);
    cell->Init(arena);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(UiDriver::Find(object, "btnVideo/able")->ActiveSelf());
    EXPECT_EQ(Read("btnVideo/Label"), terms.Translate("FREE JOIN"));
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->Speed(), 1.0f);

    // A cool-down in arena 2 and later switches it off even with a video; arena 1 has none.
    struct Case {
        int id;
        int adCd;
        bool live;
    };
    // Arenas 2 and 1 get the same 86400 second cool-down and differ in the result, which isolates
    // the exemption of arena 1. Arena 4 with 0 shows that a later arena is live once it has
    // nothing to wait for.
    for (const Case& c : {Case{2, 86400, false}, Case{1, 86400, true}, Case{4, 0, true}}) {
        SCOPED_TRACE(c.id);
        auto record = OpenArena(c.id);
        record->ad_cd = c.adCd;
        cell->Init(record);
        EXPECT_EQ(button->Interactable(), c.live);
    }

    // Init is not called again after the count runs out, so the cell has to set the live state
    // itself when 2 reaches 0.
    auto cooling = OpenArena(2);
    cooling->ad_cd = 2;
    cell->Init(cooling);
    FrameDriver::RunFor(2.1f);
    EXPECT_TRUE(button->Interactable()) << "live again when the count reaches 0";
    EXPECT_EQ(Read("btnVideo/Label"), terms.Translate("FREE JOIN"));

    // The same record that was live at the start is filled in again, so the lost video is what
    // makes the difference. The speed falls from 1 to 0, which freezes the panel's animation.
    fakes->ads.Expire(testing_support::kRewardedUnit);
    cell->Init(arena);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(UiDriver::Find(object, "btnVideo/able")->ActiveSelf());
    EXPECT_EQ(Read("btnVideo/Label"), terms.Translate("Videon in loading"));
    EXPECT_FLOAT_EQ(anim->Speed(), 0.0f);
}

TEST_F(SingleEntryTest, ACellMadeWhileLoggedOutIsGreyWithoutLockOrPanel) {
    for (bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        // The flag is set before the cell is instantiated. The fixture's own cell was made while
        // logged in, so each row builds a fresh one.
        HttpNetWork::isLogin = loggedIn;
        engine::GameObject* other = engine::Resources::Load<engine::Template>("prefab/ui/EntryCell")->Instantiate();
        auto arena = std::make_shared<EntryData>();
        arena->id = 3;
        arena->is_unlock = false;
        other->GetComponent<SingleEntry>()->Init(arena);
        EXPECT_EQ(UiDriver::Find(other, "picture/entryImg")->GetComponent<engine::Image>()->Grey(), !loggedIn);
        // The arena is locked in both rows, so whether the lock shows depends on the login alone.
        EXPECT_EQ(UiDriver::Find(other, "lockObj")->ActiveSelf(), loggedIn);
        // TearDown knows only the fixture's own cell, so this extra one has to be destroyed here.
        engine::World::Instance().DestroyImmediate(other);
    }
}

TEST_F(SingleEntryTest, TheLadderLineFollowsTheRuleAndALanguageChangeRewritesTheTextsButNotTheBar) {
    auto& terms = engine::LocalizationTable::Instance();
    terms.SetTranslation("Win {0} duels in {1} days", "English", "{0} wins within {1} days");
    auto arena = std::make_shared<EntryData>();
    arena->id = 3;
    arena->fee = 1000;
    arena->name = "Forest";
    arena->is_unlock = false;
    arena->unlock_rule = {"Win {0} duels in {1} days", "5", "3"};
    arena->unlock_process = {3, 10};
    engine::GameObject* ladder = UiDriver::Find(object, "reward/ladder");
    cell->Init(arena);
    EXPECT_FALSE(ladder->ActiveSelf()) << "no ladder rule";

    LadderRule rule;
    // The added income is a percentage shown with its sign: 15 becomes "+15%".
    rule.income_add = 15;
    DataCache::Instance().currentRule = rule;
    // Only a frame is stepped, with no new Init, so the cell must notice the new rule in its own
    // update.
    FrameDriver::Step();
    EXPECT_TRUE(ladder->ActiveSelf()) << "the frame's refresh shows it";
    EXPECT_EQ(Read("reward/ladder"), terms.Translate("Number of cards obtained from all chests:") + "+15%");

    // Another language, whose texts differ: the fee, name, rule and ladder line follow; the bar stays.
    const std::string other = "Deutsch";
    terms.AddLanguage(other, "de");
    terms.SetTranslation("ENTRY FEE:", other, "EINTRITT:");
    terms.SetTranslation("Forest", other, "Wald");
    terms.SetTranslation("Win {0} duels in {1} days", other, "{0} Siege in {1} Tagen");
    terms.SetTranslation("Number of cards obtained from all chests:", other, "Karten aus allen Truhen:");
    auto* bar = UiDriver::Find(object, "lockObj/proImg")->GetComponent<engine::Image>();
    // 0.9 is a marker the record cannot produce, as 3 / 10 would redraw the bar at 0.3. If it
    // survives the language change, the bar was left alone.
    bar->SetFillAmount(0.9f);
    // The rule is removed before the language changes and no frame is stepped in between, so the
    // line can be hidden only by the language change itself.
    DataCache::Instance().currentRule.reset();
    ASSERT_TRUE(terms.SetCurrentLanguage(other));
    // rfind with position 0 can match only at the start, so this is a prefix test; the amount
    // after the label is left out of it.
    EXPECT_EQ(Read("btnCell/feeTxt").rfind("EINTRITT:", 0), 0u) << Read("btnCell/feeTxt");
    EXPECT_EQ(Read("nameTxt"), "Wald");
    EXPECT_EQ(Read("lockObj/lockText"), "5 Siege in 3 Tagen");
    EXPECT_FALSE(ladder->ActiveSelf()) << "the rule went: the language change hides the line";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f) << "the bar is not redrawn";
    DataCache::Instance().currentRule = rule;
    FrameDriver::Step();
    EXPECT_EQ(Read("reward/ladder"), "Karten aus allen Truhen:+15%");
}

TEST_F(SingleEntryTest, TheUnlockPlaysTheLockThenShowsTheDuelPanelAndReportsItsFunnelStepOnce) {
    BusRecorder sounds({Msg::PLAY_EFFECT});
    auto locked = OpenArena(3);
    locked->is_unlock = false;
    cell->Init(locked);
    // Invokes the button's handlers directly. The sound is read with a default MicData as
    // fallback, so a missing message shows up as a path mismatch.
    UiDriver::Find(object, "lockObj/lockImg")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(sounds.Last<MicData>(Msg::PLAY_EFFECT).value_or(MicData{}).path, "lock_shock");
    auto* spine = UiDriver::Find(object, "lockObj/lockspine")->GetComponent<engine::SkeletalAnimation2D>();
    ASSERT_NE(spine, nullptr);
    struct Case {
        const char* name;
        bool hunting;
        bool panelAfter;
        size_t funnelAfter;
    };
    // The funnel figure is a running total over the rows, not a count for each row. It is 1 after
    // the first duel and must still be 1 after the second duel and the hunting unlock.
    for (const Case& c : {Case{"duel", false, true, 1}, Case{"another duel unlock", false, true, 1},
                          Case{"hunting", true, false, 1}}) {
        SCOPED_TRACE(c.name);
        cell->hunting = c.hunting;
        auto arena = OpenArena(3);  // the refreshed list has it unlocked
        arena->count = 0;
        arena->isVideoOpen = false;  // the panel shows only by the unlock's end
        cell->Init(arena);
        // Panel and lock must both be hidden before the animation starts; otherwise finding them
        // shown later would prove nothing.
        ASSERT_FALSE(UiDriver::Find(object, "btnVideo")->ActiveSelf());
        ASSERT_FALSE(UiDriver::Find(object, "lockObj")->ActiveSelf());
        sounds.Clear();
        cell->PlayLockSpineAni();
        EXPECT_TRUE(UiDriver::Find(object, "lockObj")->ActiveSelf());
        EXPECT_EQ(sounds.Last<MicData>(Msg::PLAY_EFFECT).value_or(MicData{}).path, "lock_down");
        EXPECT_FALSE(UiDriver::Find(object, "lockObj/lockImg")->ActiveSelf());
        EXPECT_TRUE(UiDriver::Find(object, "lockObj/lockspine")->ActiveSelf());
        ASSERT_NE(spine->Current(0), nullptr);
        EXPECT_EQ(spine->Current(0)->animation, SingleEntry::kLockAnim);
        // Half the animation is run and then a full length more, 1.5 lengths in total, so the
        // second check lies well past the end and does not hang on the exact last frame.
        FrameDriver::RunFor(spine->AnimationDuration(SingleEntry::kLockAnim) / 2);
        EXPECT_TRUE(UiDriver::Find(object, "lockObj")->ActiveSelf()) << "the lock stays while it plays";
        FrameDriver::RunFor(spine->AnimationDuration(SingleEntry::kLockAnim));
        EXPECT_FALSE(UiDriver::Find(object, "lockObj")->ActiveSelf());
        EXPECT_EQ(UiDriver::Find(object, "btnVideo")->ActiveSelf(), c.panelAfter);
        EXPECT_EQ(DesignEvents("FTE_new_guide_17"), c.funnelAfter);
    }
    // Three plays still leave 1, so the stored value is a mark and not a counter.
    EXPECT_EQ(engine::Settings::Instance().GetInt(SingleEntry::kUnlockPlayedKey), 1);
}

// The face buttons turn every filled cell together: both faces show without input while they cross-fade
// linearly, then the target face takes input and the other hides. A cell without a record stays put.
TEST_F(SingleEntryTest, TheFaceButtonsTurnEveryFilledCellAndHandInputToTheFaceTurnedTo) {
    // This second cell is never given a record, which makes it the control for the turn: it hears
    // the same presses and must keep its picture face.
    engine::GameObject* empty =
        engine::Resources::Load<engine::Template>("prefab/ui/EntryCell")->Instantiate();
    cell->Init(OpenArena(2));
    auto face = [&](engine::GameObject* root, const char* path) {
        return UiDriver::Find(root, path)->GetComponent<engine::CanvasGroup>();
    };
    // Calls the handlers directly instead of clicking through the UI, which the last part relies
    // on when it presses a button of an inactive cell.
    auto press = [&](const char* path) {
        UiDriver::Find(object, path)->GetComponent<engine::Button>()->OnClick().Invoke();
    };
    ASSERT_FALSE(face(object, "reward")->GetGameObject()->ActiveSelf()) << "the picture face comes first";

    BusRecorder turns({Msg::Msg_RewardStateChange});
    HttpNetWork::isLogin = false;
    press("picture/btnReward");
    EXPECT_FALSE(SingleEntry::showReward) << "the rewards turn only for a logged-in player";
    EXPECT_TRUE(turns.Empty());
    HttpNetWork::isLogin = true;

    struct Case {
        const char* button;
        const char* from;
        const char* to;
        bool showReward;
    };
    // The order of the rows matters: the second turns back from the face the first one ended on.
    for (const Case& c : {Case{"picture/btnReward", "picture", "reward", true},
                          Case{"reward/btnBack", "reward", "picture", false}}) {
        SCOPED_TRACE(c.button);
        turns.Clear();
        press(c.button);
        EXPECT_EQ(SingleEntry::showReward, c.showReward);
        EXPECT_EQ(turns.Count(Msg::Msg_RewardStateChange), 1u);
        engine::CanvasGroup* from = face(object, c.from);
        engine::CanvasGroup* to = face(object, c.to);
        for (engine::CanvasGroup* g : {from, to}) {
            EXPECT_TRUE(g->GetGameObject()->ActiveSelf());
            EXPECT_FALSE(g->Interactable()) << "no face takes input while they turn";
        }
        // Read before a frame has run, so these are the starting values of the fade: the old face
        // fully visible, the new one fully clear.
        EXPECT_FLOAT_EQ(from->Alpha(), 1);
        EXPECT_FLOAT_EQ(to->Alpha(), 0);
        // Halfway through a linear fade both faces stand at 0.5; the tolerance of 0.06 allows for
        // time advancing in whole frames.
        FrameDriver::RunFor(SingleEntry::kFadeSeconds / 2);
        EXPECT_NEAR(to->Alpha(), 0.5f, 0.06f) << "a linear fade";
        EXPECT_NEAR(from->Alpha(), 0.5f, 0.06f);
        // The extra 0.02 seconds puts the clock just past the end of the fade. It carries over
        // into the next step, which therefore ends just past kTurnSeconds.
        FrameDriver::RunFor(SingleEntry::kFadeSeconds / 2 + 0.02f);
        EXPECT_FLOAT_EQ(to->Alpha(), 1);
        EXPECT_FALSE(to->Interactable()) << "input waits for 0.4 s";
        FrameDriver::RunFor(SingleEntry::kTurnSeconds - SingleEntry::kFadeSeconds);
        EXPECT_TRUE(to->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(to->Interactable());
        EXPECT_FALSE(from->GetGameObject()->ActiveSelf());

        EXPECT_TRUE(face(empty, "picture")->GetGameObject()->ActiveSelf()) << "a cell without a record stays";
        EXPECT_FALSE(face(empty, "reward")->GetGameObject()->ActiveSelf());
    }
    engine::World::Instance().DestroyImmediate(empty);

    // A cell whose list is hidden turns at once, so it is ready when its list shows.
    object->SetActive(false);
    // The rows above ended on the picture face, so this press turns to the reward. No frame is run
    // before the checks, so a cell that waited for its fade would fail them.
    press("picture/btnReward");
    object->SetActive(true);
    EXPECT_TRUE(face(object, "reward")->Interactable());
    EXPECT_FLOAT_EQ(face(object, "reward")->Alpha(), 1);
    EXPECT_FALSE(face(object, "picture")->GetGameObject()->ActiveSelf());
}
