/*
 * Checks which local notifications are scheduled when the player leaves the game, with what delay,
 * and how they are cancelled. PushCondition::Run takes a State with the time, the login and the
 * box data, schedules through the platform's notification service, and stores a due moment in
 * Settings for each box notification. A stored moment that has passed blocks that notification
 * until its key is deleted, while one still ahead is replaced. Most tests fill the State by hand;
 * the last two go through the Notification component and PushCondition::Current, which take it
 * from the game's shared data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/FreeBoxData.h"
#include "src/data/cache/PvpBoxData.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/platform/notify/Notification.h"
#include "src/platform/notify/PushCondition.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using State = PushCondition::State;
using Slot = PushCondition::ArenaSlot;

constexpr int64_t kNow = 1'773'144'000;  // 2026-03-10 12:00 UTC

class LocalNotificationsTest : public testing_support::GameTest {
protected:
    // The clock takes milliseconds while kNow is in seconds. Each translation is its own term with
    // EN in front, so a notification's text shows which term was used.
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetFixed(kNow * 1000);
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        for (const char* term : {"free_box_open", "box_open", "push_box_unclock", "2days_leave"})
            table.SetTranslation(term, "English", std::string("EN ") + term);
        table.SetCurrentLanguage("English");
    }
    // The platform services and the clock are shared by the whole process, so both are put back
    // for the tests that follow.
    void TearDown() override {
        fakes.reset();
        PlatformServices::ResetToDesktop();
        engine::WallClock::UseSystem();
        GameTest::TearDown();
    }

    // The least that lets Run schedule: push allowed and logged in, with no box data. The time is
    // copied here, so a test that moves the clock must also set now again.
    static State LoggedIn() {
        State state;
        state.localPush = true;
        state.isLogin = true;
        state.now = engine::WallClock::NowUnixSeconds();
        return state;
    }
    // Null when nothing is scheduled under the id, so tests check it before reading fields.
    const LocalNotification* Scheduled(int id) const { return fakes->notifications.Scheduled(id); }
    // Ids scheduled, or cancelled, since the operations were last cleared, in order.
    std::vector<int> Operations(bool schedule) const {
        std::vector<int> ids;
        for (const auto& op : fakes->notifications.operations)
            if (op.schedule == schedule) ids.push_back(op.id);
        return ids;
    }
    // Returns the ids and empties the fake, so the next Run is judged alone. Read what is needed
    // from Scheduled before calling it.
    std::vector<int> TakeScheduled() {
        std::vector<int> ids = Operations(true);
        fakes->notifications.operations.clear();
        fakes->notifications.scheduled.clear();
        return ids;
    }
    // The marker tells a key that was not written from one that holds a value.
    static std::string Key(const char* key) { return engine::Settings::Instance().GetString(key, "<none>"); }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

// Box notifications use id 2 for the free box and id 3 for the arena boxes.
TEST_F(LocalNotificationsTest, EachBoxCaseSchedulesItsNotificationAndStoresItsDueMoment) {
    struct Case {
        const char* name;
        // An empty optional means there is no data for that kind of box, so nothing is scheduled
        // for it.
        std::optional<PushCondition::FreeBox> freeBox;
        std::optional<std::vector<Slot>> slots;
        // Seconds already gone by, taken off the free box's reset time.
        double elapsed;
        int id;
        int64_t delayMs;
        const char* text;
        const char* key;
        const char* otherKey;  // must stay unwritten
    };
    // Five seconds are added to each wait. The free box with 600.2 s to go and 100 gone has 500.2
    // left, rounded up to 501, so 506 s. The slot with a cooldown of 100 started 30 s before kNow,
    // so 70 + 5 = 75 s. With a cooldown of 10 it is 20 s overdue; the wait counts as 0 and leaves
    // 5 s.
    const std::vector<Case> cases = {
        {"free box ready", PushCondition::FreeBox{1, 3600}, std::nullopt, 100, 2, 5'000, "EN free_box_open",
         PushCondition::kFreeBoxKey, PushCondition::kPvpBoxKey},
        {"free box later", PushCondition::FreeBox{0, 600.2}, std::nullopt, 100, 2, 506'000,
         "EN free_box_open", PushCondition::kFreeBoxKey, PushCondition::kPvpBoxKey},
        {"no slot unlocking", std::nullopt, std::vector<Slot>{{3600, ""}, {7200, ""}}, 30, 3, 5'000,
         "EN push_box_unclock", PushCondition::kPvpBoxUnlockKey, PushCondition::kPvpBoxKey},
        {"one slot unlocking", std::nullopt, std::vector<Slot>{{100, "1773143970"}, {7200, ""}}, 30, 3,
         75'000, "EN box_open", PushCondition::kPvpBoxKey, PushCondition::kPvpBoxUnlockKey},
        {"unlocking slot overdue", std::nullopt, std::vector<Slot>{{10, "1773143970"}}, 30, 3, 5'000,
         "EN box_open", PushCondition::kPvpBoxKey, PushCondition::kPvpBoxUnlockKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys stored by the case before would otherwise still be there and break the check on the
        // other key.
        engine::Settings::Instance().DeleteAll();
        State state = LoggedIn();
        state.freeBox = c.freeBox;
        state.arenaSlots = c.slots;
        state.elapsed = c.elapsed;
        PushCondition::Run(state);
        const LocalNotification* n = Scheduled(c.id);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->delayMs, c.delayMs);
        EXPECT_EQ(n->text, c.text);
        // The key holds the due moment in Unix seconds, not the delay: 506,000 ms gives kNow +
        // 506.
        EXPECT_EQ(Key(c.key), std::to_string(kNow + c.delayMs / 1000));
        EXPECT_EQ(Key(c.otherKey), "<none>");
        EXPECT_EQ(TakeScheduled().size(), 4u) << "one box notification and the three come-back reminders";
    }
}

// The come-back reminders need only the login and the push setting, not box data.
TEST_F(LocalNotificationsTest, ComeBackRemindersCarryTheFixedLookEvenWithoutBoxData) {
    PushCondition::Run(LoggedIn());
    // The delays are 2, 4 and 8 days in milliseconds. All three share one text, so only id and
    // delay tell them apart.
    const std::pair<int, int64_t> expected[] = {{4, 172'800'000}, {5, 345'600'000}, {6, 691'200'000}};
    for (const auto& [id, delay] : expected) {
        const LocalNotification* n = Scheduled(id);
        ASSERT_NE(n, nullptr) << id;
        EXPECT_EQ(n->delayMs, delay);
        EXPECT_EQ(n->text, "EN 2days_leave");
        EXPECT_EQ(n->title, "Varnholt");
        EXPECT_EQ(n->background, engine::Color::FromBytes(255, 68, 68, 255));
        EXPECT_TRUE(n->sound && n->vibrate && n->lights);
        EXPECT_EQ(n->channel, "default");
        EXPECT_TRUE(n->bigIcon.empty() && n->soundName.empty());
    }
    EXPECT_EQ(TakeScheduled(), (std::vector<int>{4, 5, 6}));
    // With no free box data no key is written, so a later free box reminder is not held back.
    EXPECT_FALSE(engine::Settings::Instance().HasKey(PushCondition::kFreeBoxKey));
}

// Follows the same two keys through three moments: still ahead, passed, and one of them deleted.
// The come-back reminders have no such block and are scheduled in each run.
TEST_F(LocalNotificationsTest, ADueKeyBlocksItsNotificationUntilDeletedAndAFutureOneIsReplaced) {
    State state = LoggedIn();
    state.freeBox = PushCondition::FreeBox{1, 0};
    state.arenaSlots = std::vector<Slot>{{3600, ""}};
    PushCondition::Run(state);
    EXPECT_EQ(TakeScheduled(), (std::vector<int>{2, 3, 4, 5, 6}));

    // Paused again after 2 s: both keys still lie ahead, so both notifications are scheduled afresh.
    engine::WallClock::Advance(2'000);
    state.now = engine::WallClock::NowUnixSeconds();
    PushCondition::Run(state);
    EXPECT_EQ(TakeScheduled(), (std::vector<int>{2, 3, 4, 5, 6}));
    // Replaced, not kept: the first run stored kNow + 5, and 2 s later the new moment is kNow + 2
    // + 5.
    EXPECT_EQ(Key(PushCondition::kFreeBoxKey), std::to_string(kNow + 7));

    // Ten minutes on, both stored moments of kNow + 7 lie in the past, which counts as already
    // sent.
    engine::WallClock::Advance(10 * 60'000);
    state.now = engine::WallClock::NowUnixSeconds();
    PushCondition::Run(state);
    EXPECT_EQ(TakeScheduled(), (std::vector<int>{4, 5, 6})) << "both fired while the app was away";
    EXPECT_TRUE(log.Contains("free box already sent"));

    engine::Settings::Instance().DeleteKey(PushCondition::kFreeBoxKey);  // the free box was opened
    // Id 3 stays out because its own key is still stored; deleting one key frees only that
    // notification.
    PushCondition::Run(state);
    EXPECT_EQ(TakeScheduled(), (std::vector<int>{2, 4, 5, 6}));
}

// Unlike an overdue arena slot, which is announced after 5 s, an empty free box with a negative
// wait is dropped.
TEST_F(LocalNotificationsTest, AFreeBoxWhoseResetPassedSchedulesNothingAndStoresNoKey) {
    State state = LoggedIn();
    state.freeBox = PushCondition::FreeBox{0, 10};
    state.elapsed = 100;  // ceil(10 - 100) + 5 = -85
    PushCondition::Run(state);
    EXPECT_EQ(Scheduled(Notification::PushFreeBox), nullptr);
    EXPECT_FALSE(engine::Settings::Instance().HasKey(PushCondition::kFreeBoxKey))
        << "a stored past moment would block every later free-box reminder";
    TakeScheduled();

    // With a box in hand the reset time no longer matters: elapsed is still 100, yet the wait is
    // the plain 5 s.
    state.freeBox = PushCondition::FreeBox{1, 0};  // the box came in
    PushCondition::Run(state);
    ASSERT_NE(Scheduled(Notification::PushFreeBox), nullptr);
    EXPECT_EQ(Scheduled(Notification::PushFreeBox)->delayMs, 5'000);
}

// Text that is not a number must not block the reminder for good, so it is logged as a warning and
// overwritten with the new due moment.
TEST_F(LocalNotificationsTest, ADamagedKeyCountsAsAbsentAndIsReplaced) {
    engine::Settings::Instance().SetString(PushCondition::kPvpBoxUnlockKey, "soon");
    State state = LoggedIn();
    state.arenaSlots = std::vector<Slot>{{3600, ""}};
    PushCondition::Run(state);
    EXPECT_NE(Scheduled(Notification::PushCanOpenBox), nullptr);
    EXPECT_EQ(Key(PushCondition::kPvpBoxUnlockKey), std::to_string(kNow + 5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a Unix time"));
}

// Cancelling covers ids 2 to 6 whether or not they were scheduled, so nothing left from an earlier
// run fires while the player is in the game.
TEST_F(LocalNotificationsTest, TheComponentCancelsWhenMadeAndOnResumeAndSchedulesOnPauseOnlyWhenAllowed) {
    const std::vector<int> cleared = {2, 3, 4, 5, 6};
    engine::GameObject* holder = engine::GameObject::Create("Notification");
    holder->AddComponent<Notification>();
    EXPECT_EQ(Operations(false), cleared);
    // Drops the cancels made at creation, so the loop sees only those caused by resuming.
    fakes->notifications.operations.clear();

    struct Case {
        bool localPush;
        bool isLogin;
        std::vector<int> scheduled;
    };
    // Either flag being off stops all scheduling. With both on only 4, 5 and 6 appear, because the
    // cache holds no box data here.
    for (const Case& c : {Case{false, true, {}}, Case{true, false, {}}, Case{true, true, {4, 5, 6}}}) {
        SCOPED_TRACE(testing::Message() << "localPush " << c.localPush << ", logged in " << c.isLogin);
        // Set through the game's shared data and not a State, since the component builds its State
        // itself when the pause arrives.
        UserData::GetInstance().localPush = c.localPush;
        HttpNetWork::isLogin = c.isLogin;
        engine::World::Instance().SetApplicationPaused(true);
        EXPECT_EQ(Operations(true), c.scheduled);
        fakes->notifications.operations.clear();
        engine::World::Instance().SetApplicationPaused(false);
        EXPECT_EQ(Operations(false), cleared);
        // Resuming must also empty the fake's schedule, not just log the cancels.
        EXPECT_TRUE(fakes->notifications.scheduled.empty());
        fakes->notifications.operations.clear();
    }
}

TEST_F(LocalNotificationsTest, CurrentStateReadsTheServersBoxRecords) {
    DataCache& cache = DataCache::Instance();
    // Before the server has sent box records, both optionals are empty, which Run treats as no box
    // data.
    EXPECT_FALSE(PushCondition::Current().freeBox);
    EXPECT_FALSE(PushCondition::Current().arenaSlots);

    std::string error;
    auto box = JsonMapper::ReadObject<FreeBoxData>(R"({"count": 1, "reset_time": 300})",
                                                   JsonMapper::Mode::Plain, error);
    auto slot = JsonMapper::ReadObject<PvpBoxData>(R"({"coolDown": 900, "start_at": "2026-12-27 10:00:00"})",
                                                   JsonMapper::Mode::Plain, error);
    // Both reads must have given an object, since the lines below dereference them.
    ASSERT_TRUE(box && slot) << error;
    cache.freeBoxData = *box;
    // The second slot is left at its defaults to show that a slot not being unlocked stays in the
    // list with an empty start_at.
    cache.PVPBoxs = std::vector<PvpBoxData>{*slot, PvpBoxData{}};
    const PushCondition::State state = PushCondition::Current();
    ASSERT_TRUE(state.freeBox);
    EXPECT_EQ(state.freeBox->count, 1);
    EXPECT_EQ(state.freeBox->reset_time, 300);
    ASSERT_TRUE(state.arenaSlots);
    ASSERT_EQ(state.arenaSlots->size(), 2u);
    EXPECT_EQ((*state.arenaSlots)[0].coolDown, 900);
    // The start moment is passed on as the server's text, unchanged.
    EXPECT_EQ((*state.arenaSlots)[0].start_at, "2026-12-27 10:00:00");
    EXPECT_TRUE((*state.arenaSlots)[1].start_at.empty());
}

}  // namespace
}  // namespace game
