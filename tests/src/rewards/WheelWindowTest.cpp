/*
 * Drives the lucky wheel and the super wheel as a player would: taps, frames of game time and
 * replies from a fake server, then checks on what is shown, sent and stored. A test puts a wheel
 * state into the data cache, opens a window on it, scripts the replies and taps a control. The
 * windows share singletons and static flags, such as the cached state, the balances, the lobby's
 * touch flag and the connection flags, so tests that loop over cases close the windows and set
 * what they depend on again. Request counts are mostly taken before the action and compared as a
 * difference, because the server's log grows through a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/wheels/LuckyWheelSuperWindow.h"
#include "src/rewards/wheels/LuckyWheelWindow.h"
#include "src/rewards/wheels/WheelCell.h"
#include "src/rewards/wheels/WheelItemCell.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/startup/starter.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = testing_support::FakeGameServer::Reply;

// Clip played when a border of the wheel passes the pointer. The motion tests count its plays, so
// it must match the name the window plays, or the counts read zero.
constexpr const char* kTick = "music/slots_roll";

// Ten cells with counts 100, 200 and so on to 1000. Only the first cell's item can differ, which
// is enough to tell one wheel's list from the other's.
nlohmann::json Cells(int first = 800) {
    nlohmann::json list = nlohmann::json::array();
    for (int k = 0; k < 10; ++k) list.push_back({{"item_id", k == 0 ? first : 800}, {"count", 100 * (k + 1)}});
    return list;
}

// The payload of "spin/info". A cost of 0 stands for a daily spin still to be used, 100 for one
// already used. The resource ids 7 and 8 differ so that a spin request shows which wheel's id it
// carried.
nlohmann::json WheelState(int cost, int videoTime, int superCost = 60, bool discount = false) {
    return {{"cost", cost},          {"super_cost", superCost},   {"discount", discount},
            {"resource_id", 7},      {"super_resource_id", 8},    {"video_time", videoTime},
            {"lists", Cells()},      {"super_lists", Cells(900)}, {"special_list", nlohmann::json::array()},
            {"super_special_list", nlohmann::json::array()}};
}

// The payload of "spin". The balances are given apart from the prize on purpose: a test can pass
// totals that adding the prize would never reach, and so see which of the two the client uses.
nlohmann::json SpinResult(int index, int item, int count, long long coin, long long cash, int costCash = 0) {
    return {{"cost_cash", costCash},
            {"current_coin", coin},
            {"current_cash", cash},
            {"index", index},
            {"reward", {{"item_id", item}, {"count", count}}},
            {"day_active", false},
            {"day_active_chest", {{"cost", 0}, {"coin", "0"}, {"total", "0"}, {"item_id", ""}}}};
}

// A wheel on the loopback server, logged in as "me" with 500 cash, sound effects on and the equipment table of
// the reward windows: bow 101 Rare, bow 102 Legend, arrow 201 Epic, sight 301 Normal.
class WheelWindowTest : public lobby_test::LobbyTest {
protected:
    // The base fixture must be up first, since the server and the fakes used below belong to it.
    // The replies set here are defaults that a test may replace or put a queued reply in front of.
    void SetUp() override {
        LobbyTest::SetUp();
        ASSERT_EQ(engine::AudioClips::LoadTable(starter::kAudioClipTable), "");
        SoundManager::GetInstance();
        GameData& data = GameData::GetInstance();
        data.ItemData = {{101, {101, "bow_101", EquipQuality::Rare, 10, 0}},
                         {102, {102, "bow_102", EquipQuality::Legend, 5, 0}},
                         {201, {201, "arrow_201", EquipQuality::Epic, 10, 0}},
                         {301, {301, "sight_301", EquipQuality::Normal, 10, 0}}};
        // The singleton outlives a test, so cards won earlier would otherwise still be owned.
        data.OwnItemDic.clear();
        auto& table = engine::LocalizationTable::Instance();
        // Terms translate to themselves, so the expected texts below can be the plain keys.
        for (const char* term : {"bow_101", "bow_102", "arrow_201", "sight_301", "Check your network and login!"})
            table.SetTranslation(term, "English", term);
        // The code "c1" comes back in the "code" field of the spin request, where the daily spin
        // test looks for it.
        server.SetReply("verificationCode", Reply::Ok({{"code", "c1"}}));
        server.SetReply("ads/upload", Reply::Ok(nlohmann::json::object()));
        // Records just the messages listed here; a test that wants to count or read another
        // message has to add it to this list.
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_EnableBg, MessageDefine::Msg_InitDot, MessageDefine::Msg_ReLogin,
            MessageDefine::PLAY_EFFECT, MessageDefine::Msg_HomeShowPage});
    }
    void TearDown() override {
        // The recorder goes before the base fixture takes down what it was listening to.
        bus.reset();
        LobbyTest::TearDown();
    }

    // The state the home screen fetched, then the wheel entered.
    bool OpenWheel(UIWindowName name, const nlohmann::json& state) {
        // A failed ASSERT inside SetState returns from SetState alone. The test is then marked as
        // failed, but Open still runs.
        SetState(state);
        return Open(name);
    }
    // Wraps the state in the server's reply envelope and reads it with the reply parser instead of
    // filling the fields by hand, so a field name the parser doesn't know shows up in the tests.
    static void SetState(const nlohmann::json& state) {
        const std::string reply = nlohmann::json{{"code", "200"}, {"success", "true"}, {"data", state}}.dump();
        auto read = LuckyWheelCondom::Read(reply, JsonMapper::Mode::Plain);
        ASSERT_TRUE(read && read->data);
        DataCache::Instance().wheelData = *read->data;
        // The countdown is measured from this moment. Setting it to now makes the full video_time
        // remain when the window opens, for example 3725 seconds.
        TimeManager::GetWheelVideoMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    }
    // The cast gives null when the window is not a lucky wheel, so call it after OpenWheel has
    // succeeded.
    static LuckyWheelWindow* Lucky() { return dynamic_cast<LuckyWheelWindow*>(ui().GetWindow(UIWindowName::LuckyWheel)); }
    static LuckyWheelSuperWindow* Super() {
        return dynamic_cast<LuckyWheelSuperWindow*>(ui().GetWindow(UIWindowName::SuperWheel));
    }
    static ::testing::AssertionResult Tap(UIWindowName wheel, const char* control) {
        return UiDriver::Click(Root(wheel), control);
    }
    // A missing window or part counts as not shown, and so does a part that is active itself but
    // sits under an inactive parent.
    static bool Shown(UIWindowName wheel, const char* part) {
        engine::GameObject* object = Root(wheel) ? Root(wheel)->FindChild(part) : nullptr;
        return object && object->ActiveInHierarchy();
    }
    // The window must be open and must have the part, as neither is checked here. A part without
    // an image counts as not grey.
    static bool Grey(UIWindowName wheel, const char* part) {
        auto* image = Root(wheel)->FindChild(part)->GetComponent<engine::Image>();
        return image && image->Grey();
    }
    // Runs the spin animation, the stop and the pause before the prize, in game time at 60 frames a second.
    static void RunSpin(int index) { FrameDriver::RunFor(WheelWindow::SpinSeconds(index) + 1.2f); }
    // The prize pop-up of `name` finishes by itself.
    static bool PopUpDone(UIWindowName name) {
        return FrameDriver::RunUntil([name] { return !Showing(name); }, 900);
    }
    // A reference to the fake's own list, so clearing the result clears what the fake has
    // recorded.
    std::vector<std::string>& Designs() { return fakes->analytics.designEvents; }

    std::unique_ptr<BusRecorder> bus;
};

// ---- Cells and showcase.

TEST_F(WheelWindowTest, CellsDrawCurrencyAndEquipmentAndSitAroundTheWheel) {
    // Five entries for ten cells. The equipment ids carry a level in their last two digits: 10105
    // is item 101, 10201 is 102 and 20103 is 201.
    nlohmann::json state = WheelState(0, 100);
    state["lists"] = {{{"item_id", 800}, {"count", 12000}}, {{"item_id", 10105}, {"count", 3}},
                      {{"item_id", 10201}, {"count", 2}},   {{"item_id", 20103}, {"count", 1}},
                      {{"item_id", 900}, {"count", 5}}};
    ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, state));
    const std::vector<WheelCell*> cells = Lucky()->Cells();
    // The number of cell objects is fixed and does not shrink with the list; the spare ones are
    // hidden instead.
    ASSERT_EQ(cells.size(), 10u);
    // At most one of the two backgrounds is on. Currency has neither, Legend equipment has the red
    // one, and the Rare and Epic items have the plain one.
    struct Expect {
        const char* num;
        const char* img;
        bool equipBg;
        bool redEquipBg;
    };
    const Expect expect[] = {
        {"12,000", "common/coin_big", false, false},
        {"X3", "icon/101", true, false},   // a level id shows its category
        {"X2", "icon/102", false, true},   // Legend
        {"X1", "icon/201", true, false},   // Epic
        {"5", "common/cash_big", false, false},
    };
    for (size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject* cell = cells[k]->GetGameObject();
        // Cells lie 36 degrees apart, clockwise from the top, on a circle of radius 260. That is
        // why x takes the sine and y the cosine: cell 0 is at (0, 260), cell 1 near (152.8, 210.3)
        // and cell 5 at (0, -260).
        const float a = 36.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
        const engine::Vector2 at = cell->GetComponent<engine::RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(at.x, std::sin(a) * 260, 0.01);
        EXPECT_NEAR(at.y, std::cos(a) * 260, 0.01);
        // Cell k is turned by -36k degrees so that it faces outwards. The engine may report that
        // as 324 or as -36 for cell 1; remainder folds both sums, 360 and 0, to 0.
        const float turn = cell->GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(std::remainder(turn + 36.0f * static_cast<float>(k), 360.0f), 0, 0.01);
        // A short list hides the cells it has no entry for.
        ASSERT_EQ(cell->ActiveSelf(), k < 5);
        // The table of expected values has five rows, so the loop must not index it beyond them.
        if (k >= 5) continue;
        EXPECT_EQ(UiDriver::ReadText(cell, "num"), expect[k].num);
        EXPECT_EQ(cell->FindChild("img")->GetComponent<engine::Image>()->Sprite(), expect[k].img);
        EXPECT_EQ(cell->FindChild("equipBg")->ActiveSelf(), expect[k].equipBg);
        EXPECT_EQ(cell->FindChild("redEquipBg")->ActiveSelf(), expect[k].redEquipBg);
    }
}

// Here the ids are looked up as they stand, without a level part: 301 is already the key in
// ItemData. The frame follows the quality, from frame_1 for Normal to frame_4 for Legend, while
// cash gets frame_3 and hides the item icon.
TEST_F(WheelWindowTest, ShowcaseItemsTakeTheirIdAsTheCategoryAndHideWithoutAnEntry) {
    // Both lists go into one state, so a wheel that read the other one's list would show the wrong
    // names.
    nlohmann::json state = WheelState(100, 100);
    state["super_special_list"] = {{{"item_id", 301}, {"count", 0}},
                                   {{"item_id", 101}, {"count", 0}},
                                   {{"item_id", 201}, {"count", 0}}};
    state["special_list"] = {{{"item_id", 102}, {"count", 0}}, {{"item_id", 900}, {"count", 2500}}};
    struct Case {
        UIWindowName wheel;
        std::vector<std::vector<std::string>> items;  // name, background, icon shown; empty: hidden
    };
    const Case cases[] = {
        {UIWindowName::SuperWheel,
         {{"sight_301", "equip/frame_1", "1"}, {"bow_101", "equip/frame_2", "1"}, {"arrow_201", "equip/frame_3", "1"}, {}}},
        {UIWindowName::LuckyWheel, {{"bow_102", "equip/frame_4", "1"}, {"2,500", "equip/frame_3", "0"}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.wheel));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenWheel(c.wheel, state));
        engine::GameObject* root = Root(c.wheel);
        for (size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(i);
            engine::GameObject* item = root->FindChild("showCells")->Child(i);
            // Fatal on purpose: once the visibility is wrong, the parts read below would tell
            // nothing.
            ASSERT_EQ(item->ActiveSelf(), !c.items[i].empty());
            if (c.items[i].empty()) continue;
            EXPECT_EQ(UiDriver::ReadText(item, "itemName"), c.items[i][0]);
            EXPECT_EQ(item->FindChild("bgImg")->GetComponent<engine::Image>()->Sprite(), c.items[i][1]);
            EXPECT_EQ(item->FindChild("itemImg")->ActiveSelf(), c.items[i][2] == "1");
        }
    }
}

// A cell may get its data before its first frame has run. Fresh then has to keep the entry, and
// the first frame draws it; from then on Fresh draws by itself.
TEST_F(WheelWindowTest, AShowcaseItemFreshedBeforeItsFirstFrameDrawsOnThatFrame) {
    // The item is put together by hand instead of by a window, which gives the test control over
    // the time between Fresh and the first frame.
    engine::GameObject* item = engine::GameObject::Create("item");
    for (const char* part : {"bgImg", "itemImg", "coinObj", "cashObj"})
        engine::GameObject::Create(part, item)->AddComponent<engine::Image>();
    engine::GameObject::Create("itemName", item)->AddComponent<engine::Text>();
    auto* cell = item->AddComponent<WheelItemCell>();
    cell->Fresh({201, 0});
    EXPECT_EQ(UiDriver::ReadText(item, "itemName"), "") << "drawn before its first frame";
    FrameDriver::Step();
    EXPECT_TRUE(cell->started());
    EXPECT_EQ(UiDriver::ReadText(item, "itemName"), "arrow_201");
    // The row found for id 201 stays readable after the draw; it comes from the table that SetUp
    // filled.
    ASSERT_NE(cell->ItemData(), nullptr);
    EXPECT_EQ(cell->ItemData()->id, 201);
    // No frame is stepped between this call and the check, so the text can only come from Fresh
    // itself.
    cell->Fresh({800, 1500});
    EXPECT_EQ(UiDriver::ReadText(item, "itemName"), "1,500") << "after the first frame a Fresh draws at once";
}

// ---- Motion.

TEST_F(WheelWindowTest, IdleTurnTicksAfterEighteenDegreesThenEveryThirtySixAndNotDuringAVideo) {
    // With cost 0 the window stays on this wheel, and the idle turn can be watched without a
    // switch to the super wheel.
    ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(0, 100)));
    LuckyWheelWindow* wheel = Lucky();
    ASSERT_TRUE(wheel->beginRotate());
    // Sets the angle but not the distance gathered towards the next tick, which is why the offset
    // is read separately below.
    wheel->SetAngleForTest(0);
    engine::Audio::ClearCalls();
    // The entry may have turned the wheel already: count from a fresh window's state.
    const float start = wheel->curAngle();
    // Ten frames at -0.3 degrees make -3. The angle falls as the wheel turns.
    FrameDriver::Step(10);
    EXPECT_NEAR(wheel->curAngle(), start - 3.0f, 1e-3) << "-0.3 degrees a frame";
    // Read after the ten frames, so they are already part of it. From a fresh window it is 3
    // degrees, which leaves (18 - 3) / 0.3 = 50 frames and makes 60 in all.
    const float offset = wheel->offset();
    SCOPED_TRACE(offset);
    // Ticks: the first at 18 degrees in all (60 frames from a fresh window), then every 120 frames.
    const int toFirst = static_cast<int>(std::lround((18.0f - offset) / 0.3f));
    // Stops one frame short of the border, so that the next single frame proves the exact moment
    // of the tick.
    FrameDriver::Step(toFirst - 1);
    EXPECT_EQ(engine::Audio::CountCalls("play", kTick), 0u);
    FrameDriver::Step();
    EXPECT_EQ(engine::Audio::CountCalls("play", kTick), 1u);
    // 36 degrees at 0.3 a frame take 120 frames: 119 must stay silent and one more must tick.
    FrameDriver::Step(119);
    EXPECT_EQ(engine::Audio::CountCalls("play", kTick), 1u);
    FrameDriver::Step();
    EXPECT_EQ(engine::Audio::CountCalls("play", kTick), 2u);
    // 240 frames are 72 degrees, enough for two more ticks if the wheel kept turning. The flag is
    // static, so it is put back afterwards for the tests that follow.
    SDKManager::isPlayingVideo = true;
    FrameDriver::Step(240);
    EXPECT_EQ(engine::Audio::CountCalls("play", kTick), 2u);
    SDKManager::isPlayingVideo = false;
}

// Normalised brings an idle angle into the range above -360 up to 0: -400 becomes -40, 100 becomes
// -260 and -720 becomes 0, while -100 is left alone. The spin then starts within one turn, and its
// length does not grow with the time spent idling.
TEST_F(WheelWindowTest, SpinStartsFromTheAngleBroughtIntoOneTurn) {
    struct Case {
        float idle;
        float start;
    };
    for (const Case& c : {Case{-100, -100}, Case{-400, -40}, Case{100, -260}, Case{-720, 0}}) {
        SCOPED_TRACE(c.idle);
        EXPECT_NEAR(WheelWindow::Normalised(c.idle), c.start, 1e-3);
    }
    // Cell 0 ends nine full turns down, at -3240. A later cell stops 36 degrees earlier for each
    // step, so cell 9 ends at -3240 + 324 = -2916.
    EXPECT_FLOAT_EQ(WheelWindow::SpinTarget(0), -3240);
    EXPECT_FLOAT_EQ(WheelWindow::SpinTarget(9), -2916);
    // The time follows the target at about 460 degrees a second: 3240 / 460 is 7.04 and 2916 / 460
    // is 6.34. A higher index therefore stops sooner.
    EXPECT_NEAR(WheelWindow::SpinSeconds(0), 7.04, 0.01);
    EXPECT_NEAR(WheelWindow::SpinSeconds(9), 6.34, 0.01);
}

// The whole daily spin on the server: the code, "spin" with type 1, the wheel turning onto the cell with one tick
// per border, "slots_stop", the prize a second later, then "spin/info".
TEST_F(WheelWindowTest, DailySpinLocksTheWheelTurnsOntoTheCellAndAppliesThePrize) {
    struct Case {
        const char* name;
        int index;
        int item;
        int count;
        UIWindowName popUp;
    };
    // One prize of each kind, on the first, the last and a middle cell, so both ends of the index
    // range are covered. Cash and coins share a pop-up; cards have their own.
    const Case cases[] = {
        {"cash", 0, 900, 5, UIWindowName::AddCurrency},
        {"coins", 9, 800, 300, UIWindowName::AddCurrency},
        {"cards", 4, 10105, 3, UIWindowName::GetItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        UserData& user = UserData::GetInstance();
        // Balances, the free spin and the owned cards are left changed by the case before, so they
        // start over here.
        user.SetCash(500, true);
        user.SetCoin(1000, true);
        user.freeSpin = true;
        GameData::GetInstance().OwnItemDic.clear();
        fakes->analytics.resourceEvents.clear();
        Designs().clear();
        // The totals cannot be reached by adding the prize: 1000 + 300 coins would be 1300, not
        // 4444, and 500 + 5 cash would be 505, not 777.
        server.SetReply("spin", Reply::Ok(SpinResult(c.index, c.item, c.count, 4444, 777)));
        // This is what the refresh after the prize will find: a used daily spin and a running
        // countdown, the pair that sends the player on to the super wheel.
        server.SetReply("spin/info", Reply::Ok(WheelState(100, 3600)));
        const size_t spins = server.RequestsTo("spin").size();
        ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(0, 3600)));
        LuckyWheelWindow* wheel = Lucky();
        ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, "btnSpin"));
        // These checks come straight after the tap, before the reply is waited for. The lock has
        // to hold from the tap on, or a second tap could start another spin or leave the window.
        EXPECT_FALSE(Shown(UIWindowName::LuckyWheel, "btnClose"));
        EXPECT_FALSE(Shown(UIWindowName::LuckyWheel, "btnSuper"));
        EXPECT_FALSE(wheel->Interactable());
        EXPECT_FALSE(LobbyWindow::canTouch);
        EXPECT_FALSE(SDKManager::CanEnterChallenge());
        ASSERT_TRUE(Answered("spin", spins + 1));
        const auto sent = server.RequestsTo("spin").back();
        EXPECT_EQ(sent.Field("type"), "1");
        EXPECT_EQ(sent.Field("resource_id"), "7");
        EXPECT_EQ(sent.Field("code"), "c1");
        // The spin reply has no cost field and "spin/info" has not been asked yet, so the 100 was
        // set by the client itself to mark the daily spin as used.
        EXPECT_EQ(DataCache::Instance().wheelData->cost, 100);
        EXPECT_FALSE(user.freeSpin);
        // Both balances come from the reply at once, not by adding the prize.
        EXPECT_EQ(user.GetCash(), c.item == 900 ? 777 : 500);
        EXPECT_EQ(user.GetCoin(), c.item == 800 ? 4444 : 1000);
        // Cards won as 10105 are stored under 101, the id without its level.
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), c.item == 10105 ? 1u : 0u);
        const auto& resources = fakes->analytics.resourceEvents;
        // A cash prize is reported as a resource event; coins and cards are not.
        ASSERT_EQ(resources.size(), c.item == 900 ? 1u : 0u);
        if (c.item == 900) {
            EXPECT_EQ(resources[0].flow, ResourceFlow::Source);
            EXPECT_FLOAT_EQ(resources[0].amount, 5);
            EXPECT_EQ(resources[0].itemId, "luckyWheel");
        }
        EXPECT_EQ(Designs(), std::vector<std::string>{"daily_wheel"});

        // The turn: the pointer ends on the cell after its time, one tick per border passed.
        const float from = WheelWindow::Normalised(wheel->curAngle());
        const float offset = wheel->offset();
        engine::Audio::ClearCalls();
        // Cleared so that the stop sound found below belongs to this spin.
        bus->Clear();
        // Runs to a tenth of a second before the end. The wheel turns towards a negative target,
        // so an angle above the target means it is still on its way.
        FrameDriver::RunFor(WheelWindow::SpinSeconds(c.index) - 0.1f);
        EXPECT_GT(wheel->curAngle(), WheelWindow::SpinTarget(c.index) + 0.001f) << "not there early";
        // Now a tenth of a second past the end: the wheel has stopped, but the prize is not due
        // yet.
        FrameDriver::RunFor(0.2f);
        EXPECT_NEAR(wheel->curAngle(), WheelWindow::SpinTarget(c.index), 1e-3);
        // One tick for every 36 degrees covered. With no offset and a start at 0, cell 0 gives
        // 3240 / 36 = 90 ticks and cell 9 gives 81; the tolerance of one allows for a border right
        // at the start or the end.
        const size_t ticks = engine::Audio::CountCalls("play", kTick);
        EXPECT_NEAR(static_cast<double>(ticks),
                    std::floor((offset + from - WheelWindow::SpinTarget(c.index)) / 36.0f), 1.0);
        EXPECT_TRUE(bus->Saw("PLAY_EFFECT:music/slots_stop") || bus->Saw("PLAY_EFFECT:slots_stop"))
            << testing::PrintToString(bus->Entries());
        EXPECT_FALSE(Showing(c.popUp)) << "the prize waits a second";
        FrameDriver::RunFor(1.0f);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(c.popUp); }, 30));
        EXPECT_TRUE(Shown(UIWindowName::LuckyWheel, "btnClose"));
        EXPECT_TRUE(LobbyWindow::canTouch);
        EXPECT_TRUE(wheel->Interactable());

        // After the pop-up: the refresh, whose running countdown moves the player to the super wheel.
        const size_t infos = server.RequestsTo("spin/info").size();
        ASSERT_TRUE(PopUpDone(c.popUp));
        ASSERT_TRUE(Answered("spin/info", infos + 1));
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::SuperWheel); }));
        EXPECT_FALSE(Showing(UIWindowName::LuckyWheel));
        EXPECT_TRUE(SDKManager::CanEnterChallenge());
    }
}

// ---- Buttons and videos.

TEST_F(WheelWindowTest, ButtonsFollowCostAdsCountdownAndVideo) {
    // The flags are what the player should see for a given state. The first row shows the order of
    // precedence: with cost 0 the daily spin is offered even though ads are on and the countdown
    // runs. The grey flags are checked just where their button is shown.
    struct Case {
        const char* name;
        int cost;
        bool adsOpen;
        int videoTime;
        bool video;
        bool spin, spinGrey, videoBtn, videoGrey, unable, daily;
        const char* countdown;
    };
    // Cases without a video first: once the ad centre is up its video stays ready.
    const Case cases[] = {
        {"free spin", 0, true, 3600, false, true, false, false, false, false, true, nullptr},
        {"ads off", 100, false, 0, false, true, true, false, false, false, true, nullptr},
        {"countdown", 100, true, 3725, false, true, false, false, false, true, false, "62:05"},
        {"countdown over, no video", 100, true, 0, false, false, false, true, true, false, false, nullptr},
        {"countdown over, video", 100, true, 0, true, false, false, true, false, false, false, nullptr},
    };
    bool centre = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        if (c.video && !centre) {
            testing_support::StartAdCentre();
            centre = true;
        }
        // Channel and native answer are switched together, so that they agree on whether ads are
        // open.
        GameData::GetInstance().projectConfig.Channel = c.adsOpen ? AppChannel::GooglePlay : AppChannel::KESTA;
        fakes->native.SetAnswer(native::kIsAdOpen, c.adsOpen ? "1" : "0");
        const size_t shows = server.RequestsTo("ads/upload").size();
        ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(c.cost, c.videoTime)));
        FrameDriver::Step(2);
        const UIWindowName w = UIWindowName::LuckyWheel;
        EXPECT_EQ(Shown(w, "btnSpin"), c.spin);
        if (c.spin) {
            EXPECT_EQ(Grey(w, "btnSpin"), c.spinGrey);
        }
        EXPECT_EQ(Shown(w, "btnVideo"), c.videoBtn);
        if (c.videoBtn) {
            EXPECT_EQ(Grey(w, "btnVideo"), c.videoGrey);
            // A greyed video button must also refuse presses; the look alone would still let a tap
            // through.
            EXPECT_EQ(Root(w)->FindChild("btnVideo")->GetComponent<engine::Button>()->Interactable(), !c.videoGrey);
        }
        EXPECT_EQ(Shown(w, "btnVideoUnable"), c.unable);
        EXPECT_EQ(Shown(w, "dailyTitle"), c.daily);
        EXPECT_EQ(Shown(w, "videoTitle"), !c.daily);
        EXPECT_EQ(Lucky()->videoLight(), c.video);
        // 3725 seconds are 62 minutes and 5 seconds. Minutes run on past 60 and are not turned
        // into hours.
        if (c.countdown) {
            EXPECT_EQ(UiDriver::ReadText(Root(w), "btnVideoUnable/videoTime"), c.countdown);
        }
        // With a video ready, showing the button is itself reported, under the wheel's own ad tag.
        if (c.video) {
            ASSERT_TRUE(Settle([&] { return server.RequestsTo("ads/upload").size() >= shows + 1; }));
            const auto report = server.RequestsTo("ads/upload").back();
            EXPECT_EQ(report.Field("type"), "VideoButtonShow");
            EXPECT_EQ(report.Field("ad_channel"), "free_wheel_video");
        }
        // With the countdown running, no spin was made: no switch.
        EXPECT_TRUE(Showing(w));
    }
    // The configuration is a singleton, so the channel is put back for later tests.
    GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
}

// With the daily spin used and the countdown running, all three controls just change the wheel.
// The spin button must not ask for a code or a spin here.
TEST_F(WheelWindowTest, UsedDailySpinAndUnavailableVideoLeadToTheSuperWheelSendingNothing) {
    for (const char* control : {"btnSpin", "btnVideoUnable", "btnSuper"}) {
        SCOPED_TRACE(control);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // Counted before the window opens, so opening it, the tap and the switch together must
        // send nothing.
        const size_t before = server.RequestCount();
        ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(100, 3600)));
        ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, control));
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::SuperWheel); }));
        EXPECT_FALSE(Showing(UIWindowName::LuckyWheel));
        // Gives a request that was already on its way time to arrive, so that an unwanted one is
        // counted.
        FrameDriver::SettleNetwork();
        EXPECT_EQ(server.RequestCount(), before);
    }
}

TEST_F(WheelWindowTest, VideoSpinUsesItsTagAndKeepsTypeZeroThroughACodeRetry) {
    testing_support::StartAdCentre();
    // The queued failure is used up by the first request; the retry then gets the default reply
    // with "c1" from SetUp.
    server.QueueReplies("verificationCode", {Reply::Status(500)});
    server.SetReply("spin", Reply::Ok(SpinResult(2, 800, 100, 1100, 500)));
    ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(100, 0)));
    FrameDriver::Step(2);
    ASSERT_TRUE(Shown(UIWindowName::LuckyWheel, "btnVideo"));
    LuckyWheelWindow* wheel = Lucky();

    // Another window's video changes nothing here.
    SDKManager::videoPos = "coin";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    FrameDriver::Step(2);
    EXPECT_TRUE(Shown(UIWindowName::LuckyWheel, "btnClose"));
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 0u);

    // An unwatched video gives the buttons and input back.
    fakes->ads.QueueShowOutcomes(testing_support::kRewardedUnit,
                                 {testing_support::AdShowOutcome::ClosedEarly, testing_support::AdShowOutcome::Completed});
    ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, "btnVideo"));
    EXPECT_EQ(SDKManager::videoPos, "free_wheel_video");
    EXPECT_TRUE(wheel->videoing());
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !wheel->videoing(); }));
    EXPECT_TRUE(wheel->Interactable());
    EXPECT_TRUE(Shown(UIWindowName::LuckyWheel, "btnClose"));
    EXPECT_TRUE(LobbyWindow::canTouch);
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 0u);

    // Watched: the code fails once, "Retry" asks again and the spin still goes as a video spin.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return SDKManager::IsRewardADAvailable(LuckyWheelWindow::kAdUnit); }));
    ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, "btnVideo"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton), (std::vector<std::string>{"Connection error", "Retry", "Cancel"}));
    EXPECT_FALSE(Shown(UIWindowName::LuckyWheel, "btnClose"));
    EXPECT_FALSE(LobbyWindow::canTouch);
    // The dialog texts read message, left button, right button. Left is "Retry" here, but in the
    // "spin/info" dialog further down it is "Cancel".
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    ASSERT_TRUE(Answered("spin", 1));
    // Type 0 is the video spin, 1 the daily spin and 2 the super spin. It must survive the failed
    // code request, or the retry would go out as another kind of spin.
    EXPECT_EQ(server.RequestsTo("spin")[0].Field("type"), "0");
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 2u);
    EXPECT_NE(std::find(Designs().begin(), Designs().end(), "free_wheel"), Designs().end());
    // The reports are searched instead of compared as a list, since two videos were started and
    // the button was shown as well.
    std::vector<std::string> reports;
    for (const auto& r : server.RequestsTo("ads/upload")) reports.push_back(r.Field("type"));
    EXPECT_NE(std::find(reports.begin(), reports.end(), "VideoButtonClick"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "VideoReward"), reports.end());
}

// ---- The super wheel.

TEST_F(WheelWindowTest, SuperWheelShowsItsPriceAndBadge) {
    // The badge depends on the discount flag and not on the price. The second price checks the
    // thousands separator.
    struct Case {
        bool discount;
        int cost;
        const char* price;
    };
    for (const Case& c : {Case{true, 60, "60"}, Case{false, 1200, "1,200"}}) {
        SCOPED_TRACE(c.price);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenWheel(UIWindowName::SuperWheel, WheelState(100, 0, c.cost, c.discount)));
        EXPECT_EQ(Shown(UIWindowName::SuperWheel, "offObj"), c.discount);
        if (c.discount) {
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::SuperWheel), "offObj/off"), "40% OFF");
        }
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::SuperWheel), "btnSpin/price"), c.price);
    }
}

// The price is compared with the cash held before anything is sent, and having exactly the price
// is enough. One short leads to the shop, with or without a question first, depending on
// NoTipJump2Shop.
TEST_F(WheelWindowTest, SuperSpinNeedsThePriceInCashElseOffersTheCashShop) {
    struct Case {
        const char* name;
        long long cash;
        bool noTip;
        bool spins;
        bool prompt;
    };
    const Case cases[] = {
        {"exactly the price", 60, true, true, false},
        {"one short, asks first", 59, false, false, true},
        {"one short, straight to the shop", 59, true, false, false},
    };
    // The spin is never answered, so the case that does spin stays pending and shows that the cash
    // is untouched until a reply comes.
    server.SetReply("spin", Reply::NoAnswer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        UserData& user = UserData::GetInstance();
        user.SetCash(c.cash, true);
        user.NoTipJump2Shop = c.noTip;
        // Put back to another page, so that finding Cash afterwards proves that this case set it.
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        bus->Clear();
        const size_t spins = server.RequestsTo("spin").size();
        ASSERT_TRUE(OpenWheel(UIWindowName::SuperWheel, WheelState(100, 0, 60)));
        ASSERT_TRUE(Tap(UIWindowName::SuperWheel, "btnSpin"));
        if (c.spins) {
            ASSERT_TRUE(Settle([&] { return server.RequestsTo("spin").size() >= spins + 1; }));
            const auto sent = server.RequestsTo("spin").back();
            EXPECT_EQ(sent.Field("type"), "2");
            EXPECT_EQ(sent.Field("resource_id"), "8");
            EXPECT_EQ(user.GetCash(), 60) << "the price is paid only with the reply";
        } else {
            FrameDriver::Step(3);
            EXPECT_EQ(server.RequestsTo("spin").size(), spins);
        }
        // Also run when no prompt is expected: the wait then runs out without the window turning
        // up, which is the proof that it stays away.
        EXPECT_EQ(Settle([] { return Entered(UIWindowName::GotoCashShop); }) , c.prompt);
        const bool jump = !c.spins && !c.prompt;
        EXPECT_EQ(bus->Count(MessageDefine::Msg_HomeShowPage), jump ? 1u : 0u);
        if (jump) {
            EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
            ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home); }));
            EXPECT_EQ(dynamic_cast<HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page, HomePageEnum::Shop);
            EXPECT_FALSE(Showing(UIWindowName::SuperWheel));
        }
    }
}

// The cash moves in two steps that are reported apart: the price goes out as a sink, then the
// prize comes in as a source.
TEST_F(WheelWindowTest, SuperSpinPaysAtOnceAndACashPrizeTakesTheServersBalance) {
    UserData& user = UserData::GetInstance();
    user.SetCash(500, true);
    // The numbers agree with each other: 500 - 60 = 440 after paying, and 440 + 20 = 460 with the
    // prize.
    server.SetReply("spin", Reply::Ok(SpinResult(1, 900, 20, 0, 460, 60)));
    server.SetReply("spin/info", Reply::Ok(WheelState(100, 3600, 60)));
    ASSERT_TRUE(OpenWheel(UIWindowName::SuperWheel, WheelState(100, 3600, 60)));
    ASSERT_TRUE(Tap(UIWindowName::SuperWheel, "btnSpin"));
    // Paid (440), then the prize's balance from the reply (460).
    ASSERT_TRUE(Answered("spin", 1));
    EXPECT_EQ(user.GetCash(), 460);
    // The client has already set the price to 100 after the spin, though the state it opened with
    // said 60. The refresh brings it back to 60 further down.
    EXPECT_EQ(DataCache::Instance().wheelData->super_cost, 100) << "until the refresh";
    const auto& resources = fakes->analytics.resourceEvents;
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].flow, ResourceFlow::Sink);
    EXPECT_FLOAT_EQ(resources[0].amount, 60);
    EXPECT_EQ(resources[1].flow, ResourceFlow::Source);
    EXPECT_EQ(Designs(), std::vector<std::string>{"super_wheel"});
    RunSpin(1);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::AddCurrency); }, 60));
    const size_t infos = server.RequestsTo("spin/info").size();
    ASSERT_TRUE(PopUpDone(UIWindowName::AddCurrency));
    ASSERT_TRUE(Answered("spin/info", infos + 1));
    FrameDriver::Step(5);
    EXPECT_EQ(DataCache::Instance().wheelData->super_cost, 60);
    // The refreshed state has the used daily spin and the running countdown that send the player
    // away from the lucky wheel, but a super spin stays where it is.
    EXPECT_TRUE(Entered(UIWindowName::SuperWheel)) << "no switch follows a super spin";
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::SuperWheel), "btnSpin/price"), "60");
}

// ---- Failures.

TEST_F(WheelWindowTest, RefusedOrLostSpinsKeepBalancesAndGiveTheWheelBack) {
    struct Case {
        const char* name;
        UIWindowName wheel;
        Reply reply;
        bool connected;
        UIWindowName dialog;
        std::vector<std::string> texts;
        const char* press;
        bool relogin;
    };
    const Case cases[] = {
        {"lucky refused", UIWindowName::LuckyWheel, Refused("16"), true, UIWindowName::TipsSingleButton,
         {"Error:Can not claim the chest", "Continue"}, "Bg/Button", false},
        {"super refused", UIWindowName::SuperWheel, Refused("16"), true, UIWindowName::TipsSingleButton,
         {"Error:Can not claim the chest", "Continue"}, "Bg/Button", false},
        {"super lost, online", UIWindowName::SuperWheel, Reply::Status(500), true, UIWindowName::TipsDoubleButton,
         {"Connection error", "Retry", "Cancel"}, "Bg/rightButton", false},
        {"lucky lost, offline", UIWindowName::LuckyWheel, Reply::Status(500), false, UIWindowName::TipsSingleButton,
         {"Connection error", "Continue"}, "Bg/Button", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The window is opened while connected; the connection flag changes right before the tap,
        // so it affects the spin and not the opening.
        HttpNetWork::isConnect = true;
        UserData::GetInstance().SetCash(500, true);
        bus->Clear();
        server.SetReply("spin", c.reply);
        ASSERT_TRUE(OpenWheel(c.wheel, WheelState(0, 3600, 60)));
        const size_t spins = server.RequestsTo("spin").size();
        // The flag, not the reply, picks the dialog. Both lost spins get status 500, but online
        // offers "Retry" and "Cancel", while offline offers just "Continue", which leads to a new
        // login.
        HttpNetWork::isConnect = c.connected;
        ASSERT_TRUE(Tap(c.wheel, "btnSpin"));
        ASSERT_TRUE(Settle([&] { return server.RequestsTo("spin").size() >= spins + 1; }));
        EXPECT_EQ(DialogTexts(c.dialog), c.texts);
        // The close button is back while the dialog is still open, before anything on it is
        // pressed.
        EXPECT_TRUE(Shown(c.wheel, "btnClose"));
        PressDialog(c.dialog, c.press);
        HttpNetWork::isConnect = true;
        // For the super wheel this shows that the price of 60 was not taken for a spin that gave
        // no result.
        EXPECT_EQ(UserData::GetInstance().GetCash(), 500);
        EXPECT_EQ(DataCache::Instance().wheelData->cost, 0);
        EXPECT_EQ(DataCache::Instance().wheelData->super_cost, 60);
        EXPECT_EQ(bus->Count(MessageDefine::Msg_ReLogin), c.relogin ? 1u : 0u);
        if (!c.relogin) {
            BaseWindow* window = ui().GetWindow(c.wheel);
            EXPECT_TRUE(window->Interactable());
            EXPECT_TRUE(LobbyWindow::canTouch);
            EXPECT_TRUE(SDKManager::CanEnterChallenge());
        }
    }
}

// After a prize the lucky wheel asks for "spin/info" three times before it shows a dialog, the
// super wheel once. Cancelling that dialog leaves for the home screen, since the wheel has no
// fresh state to go on with.
TEST_F(WheelWindowTest, SpinInfoAfterThePrizeRetriesSilentlyOnlyOnTheLuckyWheel) {
    struct Case {
        UIWindowName wheel;
        size_t tries;
    };
    for (const Case& c : {Case{UIWindowName::LuckyWheel, 3}, Case{UIWindowName::SuperWheel, 1}}) {
        SCOPED_TRACE(ToString(c.wheel));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        UserData::GetInstance().SetCash(500, true);
        // One reply serves both wheels: the coin prize opens the same pop-up, and 440 is what
        // remains of 500 after the super price of 60.
        server.SetReply("spin", Reply::Ok(SpinResult(9, 800, 10, 10, 440, 60)));
        server.SetReply("spin/info", Reply::Status(500));
        ASSERT_TRUE(OpenWheel(c.wheel, WheelState(0, 3600, 60)));
        const size_t infos = server.RequestsTo("spin/info").size();
        const size_t spins = server.RequestsTo("spin").size();
        ASSERT_TRUE(Tap(c.wheel, "btnSpin"));
        ASSERT_TRUE(Answered("spin", spins + 1));
        RunSpin(9);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::AddCurrency); }, 60));
        ASSERT_TRUE(PopUpDone(UIWindowName::AddCurrency));
        EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
                  (std::vector<std::string>{"Connection error", "Cancel", "Retry"}));
        // Counted once the dialog is up, so it includes the silent tries that came before it.
        EXPECT_EQ(server.RequestsTo("spin/info").size(), infos + c.tries);
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home); }));
        EXPECT_EQ(dynamic_cast<HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page, HomePageEnum::Match);
        EXPECT_FALSE(Showing(c.wheel));
    }
}

// Without a login the head button must not ask for the career page; it offers a login instead, and
// accepting sends the re-login message once.
TEST_F(WheelWindowTest, HeadWhileLoggedOutAsksToLogIn) {
    ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(0, 3600)));
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, "btnHead"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Check your network and login!", "Login", "Cancel"}));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_ReLogin), 1u);
    EXPECT_EQ(server.RequestsTo("career/info").size(), 0u);
}

// ---- Hand-offs.

TEST_F(WheelWindowTest, ShopPageCloseMessageAndBackKeyLeaveForTheHomeScreen) {
    struct Case {
        const char* name;
        UIWindowName wheel;
        std::function<void()> act;
        HomePageEnum page;
    };
    // Builds an action to be run later. Message and page are captured by value, because the action
    // outlives this call.
    auto send = [](const char* message, HomePageEnum page) {
        return [message, page] { UnsafeMsgCenter::Instance().RunListener(message, page); };
    };
    const Case cases[] = {
        {"shop page", UIWindowName::LuckyWheel, send(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop),
         HomePageEnum::Shop},
        {"close message", UIWindowName::SuperWheel,
         [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeCloseWheelWindow); }, HomePageEnum::Match},
        {"back key", UIWindowName::LuckyWheel, [] { Back(); }, HomePageEnum::Match},
        {"close button", UIWindowName::SuperWheel, [] { EXPECT_TRUE(Tap(UIWindowName::SuperWheel, "btnClose")); },
         HomePageEnum::Match},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // Page and recorder are reset before the window opens, since the background message sent
        // on opening is checked as well.
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        bus->Clear();
        ASSERT_TRUE(OpenWheel(c.wheel, WheelState(0, 3600)));
        EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_EnableBg),
                  c.wheel == UIWindowName::LuckyWheel ? "wheel" : "superwheel");
        // Another page does nothing.
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Match);
        FrameDriver::Step(2);
        ASSERT_TRUE(Showing(c.wheel));
        c.act();
        // A second shop message while the window is already leaving must not start a second exit.
        // The single Msg_InitDot below would be counted twice if it did.
        if (c.page == HomePageEnum::Shop) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Home); }));
        EXPECT_FALSE(Showing(c.wheel));
        EXPECT_EQ(dynamic_cast<HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page, c.page);
        if (c.page == HomePageEnum::Shop) {
            // The shop opens on its cash page, although the message named just the shop.
            EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
        }
        EXPECT_EQ(bus->Count(MessageDefine::Msg_InitDot), 1u);
        EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_EnableBg), "normal");
        EXPECT_TRUE(SDKManager::CanEnterChallenge());
    }
}

// The back key follows the close button: while a spin hides it, the key must not leave the wheel
// either, or the prize would arrive with no window to show it.
TEST_F(WheelWindowTest, BackKeyDoesNothingWhileASpinHidesTheCloseButton) {
    // Without an answer the spin stays pending, which keeps the close button hidden for the rest
    // of the test.
    server.SetReply("spin", Reply::NoAnswer());
    ASSERT_TRUE(OpenWheel(UIWindowName::LuckyWheel, WheelState(0, 3600)));
    ASSERT_TRUE(Tap(UIWindowName::LuckyWheel, "btnSpin"));
    ASSERT_TRUE(Settle([&] { return server.RequestsTo("spin").size() >= 1; }));
    Back();
    FrameDriver::Step(3);
    EXPECT_TRUE(Showing(UIWindowName::LuckyWheel));
    EXPECT_FALSE(Showing(UIWindowName::Home));
}

// The same control leads from one wheel to the other in both directions. The home background must
// not be what remains after the switch.
TEST_F(WheelWindowTest, SwitchingWheelsKeepsTheWheelBackground) {
    ASSERT_TRUE(OpenWheel(UIWindowName::SuperWheel, WheelState(0, 3600)));
    // Drops the "superwheel" message sent on opening, so the last entry checked below comes from
    // the switch.
    bus->Clear();
    ASSERT_TRUE(Tap(UIWindowName::SuperWheel, "btnSuper"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::LuckyWheel); }));
    EXPECT_FALSE(Showing(UIWindowName::SuperWheel)) << "closed without an exit animation";
    EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_EnableBg), "wheel");
}

}  // namespace
}  // namespace game
