/*
 * Runs the window manager frame by frame against windows that record their lifecycle steps. A test
 * first declares its windows with Define or AddRawRow, then calls StartUi, and after that shows
 * and closes windows and steps the world. An asynchronous Show that has to load needs frames to
 * finish, while a synchronous one has attached its window by the time the call returns, so many
 * tests use the latter to reach their starting state. Results are read from window states,
 * recorded steps, sibling order, the log and the block mask.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/windows/UIMaskManager.h"
#include "tests/src/shell/WindowFixture.h"

using namespace game;
using namespace window_test;
using Strings = std::vector<std::string>;

namespace {

class UIManagerTest : public WindowTest {};

TEST_F(UIManagerTest, AsyncShowsAreServedInCallOrderBehindTheBlockMask) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits);
    Define(UIWindowName::Contact);
    StartUi();
    Strings attached;
    // The first Show starts loading at once and the other two wait behind it, hence a queue of 2
    // rather than 3.
    for (auto name : {UIWindowName::About, UIWindowName::Credits, UIWindowName::Contact}) {
        ui().Show(name, true, [&attached](BaseWindow* w) { attached.push_back(ToString(w->WindowName())); });
    }
    EXPECT_TRUE(BlockActive());
    EXPECT_EQ(ui().QueuedCount(), 2u);
    std::vector<bool> blockWhileWaiting;
    // One window is attached per step here. The mask is sampled after each step: still on after
    // the first and second, off after the third. The bound of 3 ends the loop if a load hangs.
    for (int i = 0; i < 3 && attached.size() < 3; ++i) {
        Step();
        blockWhileWaiting.push_back(BlockActive());
    }
    EXPECT_EQ(attached, (Strings{"About", "Credits", "Contact"}));
    EXPECT_EQ(blockWhileWaiting, (std::vector<bool>{true, true, false})) << "on until the last is attached";
    EXPECT_FALSE(ui().IsLoading());
    EXPECT_TRUE(log.Contains("UI: PushWindow : About"));
}

TEST_F(UIManagerTest, DuplicateShowIsRefusedAndItsCallbackNeverRuns) {
    Define(UIWindowName::About);
    StartUi();
    int calls = 0;
    // The callbacks to be refused add 100 so that a wrong call can't pass for the right one: a
    // total of 1 means that the first callback ran once and neither of the others did.
    ui().Show(UIWindowName::About, true, [&](BaseWindow*) { ++calls; });
    ui().Show(UIWindowName::About, true, [&](BaseWindow*) { calls += 100; });  // loading
    Step();
    ui().Show(UIWindowName::About, true, [&](BaseWindow*) { calls += 100; });  // shown
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("UI: PushWindow Duplicate Error: About"), 2u);
}

TEST_F(UIManagerTest, ShowInsideSetupCallbackIsServedAheadOfTheQueue) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits);
    Define(UIWindowName::Contact);
    StartUi();
    Strings attached;
    auto note = [&attached](BaseWindow* w) { attached.push_back(ToString(w->WindowName())); };
    // Contact is requested from inside About's callback, while the outer Show is still on the
    // stack. Both windows are attached when that outer call returns, with About listed first
    // because its callback notes itself before asking for Contact.
    ui().Show(UIWindowName::About, false, [&](BaseWindow* w) {
        note(w);
        ui().Show(UIWindowName::Contact, false, note);
    });
    EXPECT_EQ(attached, (Strings{"About", "Contact"})) << "synchronous loads are served inside Show";
    ui().Show(UIWindowName::Credits, false, note);
    EXPECT_EQ(attached, (Strings{"About", "Contact", "Credits"}));
}

TEST_F(UIManagerTest, PopStackPausesHidesAndMovesTheMask) {
    Define(UIWindowName::About, WindowSetup().Layer(UIWindowLayer::Pop));
    Define(UIWindowName::Credits, WindowSetup().Layer(UIWindowLayer::Pop));
    Define(UIWindowName::Contact, WindowSetup().Layer(UIWindowLayer::Pop).HidePrevious());
    StartUi();
    auto* mask = UIMaskManager::Instance();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->MaskActive());
    ui().Show(UIWindowName::About, false);
    Step(2);
    ui().Show(UIWindowName::Credits, false);
    Step(2);
    RecordingWindow* a = Window(UIWindowName::About);
    RecordingWindow* b = Window(UIWindowName::Credits);
    EXPECT_EQ(a->CurState(), UIWindowState::Pause);
    // Later siblings are drawn over earlier ones, so a mask one index below the top window covers
    // the rest of the stack and leaves the top window clear.
    EXPECT_EQ(mask->MaskSiblingIndex() + 1, b->GetGameObject()->SiblingIndex()) << "mask directly behind B";
    ui().Show(UIWindowName::Contact, false);
    Step(2);
    RecordingWindow* c = Window(UIWindowName::Contact);
    EXPECT_TRUE(a->IsHidden());
    EXPECT_TRUE(b->IsHidden());
    EXPECT_EQ(a->GetCanvasGroup()->Alpha(), 0);
    EXPECT_EQ(mask->MaskSiblingIndex() + 1, c->GetGameObject()->SiblingIndex());

    ui().Close(UIWindowName::Contact, false);
    EXPECT_FALSE(b->IsHidden());
    EXPECT_FALSE(a->IsHidden()) << "B does not hide its predecessors, so A shows too";
    // Being visible and being active are separate: both windows are visible again, but B on top
    // returns to DidEnter while A stays paused beneath it.
    EXPECT_EQ(b->CurState(), UIWindowState::DidEnter);
    EXPECT_EQ(a->CurState(), UIWindowState::Pause);
    EXPECT_EQ(mask->MaskSiblingIndex() + 1, b->GetGameObject()->SiblingIndex());
    ui().Close(UIWindowName::Credits, false);
    ui().Close(UIWindowName::About, false);
    EXPECT_FALSE(mask->MaskActive());
}

TEST_F(UIManagerTest, ClosingAPopThatHidesShowsOnlyDownToTheNextHider) {
    Define(UIWindowName::About, WindowSetup().Layer(UIWindowLayer::Pop));
    Define(UIWindowName::Credits, WindowSetup().Layer(UIWindowLayer::Pop).HidePrevious());
    Define(UIWindowName::Contact, WindowSetup().Layer(UIWindowLayer::Pop).HidePrevious());
    StartUi();
    for (auto n : {UIWindowName::About, UIWindowName::Credits, UIWindowName::Contact}) ui().Show(n, false);
    Step(2);
    // The stack from the bottom is About, Credits, Contact, and the upper two both hide what lies
    // below. Closing Contact uncovers Credits, and the uncovering stops there because Credits
    // itself hides its predecessors.
    ui().Close(UIWindowName::Contact, false);
    EXPECT_FALSE(Window(UIWindowName::Credits)->IsHidden());
    EXPECT_TRUE(Window(UIWindowName::About)->IsHidden()) << "stays hidden until B closes";
    ui().Close(UIWindowName::Credits, false);
    EXPECT_FALSE(Window(UIWindowName::About)->IsHidden());
}

TEST_F(UIManagerTest, ParkedWindowIsReusedOrSweptAfterItsCacheTime) {
    Define(UIWindowName::About, WindowSetup().Cache(CacheImportance::Short));
    Define(UIWindowName::Credits, WindowSetup().Cache(CacheImportance::Custom).StayTime(3));
    StartUi();
    ui().Show(UIWindowName::About);
    Step(2);
    RecordingWindow* first = Window(UIWindowName::About);
    ui().Close(UIWindowName::About, false);
    EXPECT_TRUE(ui().IsParked(UIWindowName::About));
    // 5 s is within the 10 s that the Short setting is held to below, so the window must still be
    // there. The read counter is taken before the Show to prove that the reuse reads nothing from
    // the store.
    testing_support::FrameDriver::RunFor(5);
    const size_t reads = engine::Resources::StoreReads();
    ui().Show(UIWindowName::About);
    EXPECT_EQ(Window(UIWindowName::About), first) << "reused without a load";
    EXPECT_EQ(engine::Resources::StoreReads(), reads);
    EXPECT_FALSE(ui().IsParked(UIWindowName::About));
    Step(2);

    ui().Close(UIWindowName::About, false);
    const double closedAt = engine::Time::RealtimeSinceStartup();
    // The handle turns false once the window is destroyed, so it can be polled where the raw
    // pointer could not. The sweep may come a little after the time is up: with 10 s of stay,
    // removal is accepted from 10 s up to just under 11.1 s after closing.
    engine::Handle<RecordingWindow> parked(first);
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return !parked; }, 60 * 15));
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - closedAt, 10.0);
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - closedAt, 11.1) << "the first sweep after 10 s";
    EXPECT_EQ(ui().GetWindow(UIWindowName::About), nullptr);

    ui().Show(UIWindowName::Credits);
    Step(2);
    ui().Close(UIWindowName::Credits, false);
    // 3 s of stay time plus the same 1.1 s margin for the sweep.
    testing_support::FrameDriver::RunFor(4.1f);
    EXPECT_EQ(ui().GetWindow(UIWindowName::Credits), nullptr) << "a custom window uses its own stay time";
}

TEST_F(UIManagerTest, BackKeyGoesTopThenPopThenNormalNeverFix) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits, WindowSetup().Layer(UIWindowLayer::Fix));
    Define(UIWindowName::Contact, WindowSetup().Layer(UIWindowLayer::Pop));
    Define(UIWindowName::Top, WindowSetup().Layer(UIWindowLayer::Top).EnterSeconds(0.5f));
    StartUi();
    // Press and release get a frame each, so every call gives the manager one fresh key press.
    // Together they advance the clock by 2/60 s, far less than Top's entry of 0.5 s.
    auto back = [] {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        engine::World::Instance().Step(1.0f / 60);
        engine::Input::KeyUp(engine::KeyCode::Escape);
        engine::World::Instance().Step(1.0f / 60);
    };
    for (auto n : {UIWindowName::About, UIWindowName::Credits, UIWindowName::Contact, UIWindowName::Top}) {
        ui().Show(n, false);
    }
    back();  // Top is still entering: nothing reaches OnBack
    EXPECT_TRUE(StepsOf("Top").back() != "OnBack");
    // 0.6 s is longer than the 0.5 s entry, so Top has finished entering and takes the key. Each
    // window is then closed in turn to let the key fall through to the next layer.
    testing_support::FrameDriver::RunFor(0.6f);
    back();
    EXPECT_EQ(StepsOf("Top").back(), "OnBack");
    ui().Close(UIWindowName::Top, false);
    back();
    EXPECT_EQ(StepsOf("Contact").back(), "OnBack");
    ui().Close(UIWindowName::Contact, false);
    back();
    EXPECT_EQ(StepsOf("About").back(), "OnBack");
    ui().Close(UIWindowName::About, false);
    back();
    // With Top, Contact and About closed, Credits on the Fix layer is the one still shown, and
    // even now the key must not reach it. Its whole step list is searched, not just the last
    // entry, to cover the earlier presses too.
    for (const auto& s : StepsOf("Credits")) EXPECT_NE(s, "OnBack");
}

TEST_F(UIManagerTest, BackKeyWorksWhileALoadIsUnderWay) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits);
    StartUi();
    ui().Show(UIWindowName::About, false);
    Step(2);
    ui().Show(UIWindowName::Credits, true);
    EXPECT_TRUE(ui().IsLoading());
    // Called directly rather than through a key press, because stepping a frame could finish the
    // load that the test needs pending.
    ui().OnBackPress();
    EXPECT_EQ(StepsOf("About").back(), "OnBack");
}

TEST_F(UIManagerTest, BackgroundAndFullScreenWindowsKeepTheirPlaceUnderTheRoot) {
    Define(UIWindowName::Bg);
    Define(UIWindowName::Login);
    Define(UIWindowName::Loading);
    StartUi();
    engine::GameObject* root = engine::GameObject::Find("uiroot");
    // The order of these calls matters: Login is there first, then Bg goes to index 0 and Loading
    // to index 1, which pushes Login up. Placed simply in the order of the calls, Bg and Loading
    // would lie above it.
    ui().Show(UIWindowName::Login, false);
    ui().Show(UIWindowName::Bg, false);
    ui().Show(UIWindowName::Loading, false);
    Step(2);
    EXPECT_EQ(root->Child(0)->Name(), "BgWindow");
    EXPECT_EQ(root->Child(1)->Name(), "LoadingWindow") << "moved to 1 after Login, so drawn behind it";
    EXPECT_EQ(root->Child(3)->Name(), "LoginWindow");
    ui().Close(UIWindowName::Bg, false);
    ui().Close(UIWindowName::Login, false);
    ui().Show(UIWindowName::Login, false);
    ui().Show(UIWindowName::Bg, false);
    EXPECT_EQ(root->Child(0)->Name(), "BgWindow") << "again when reopened from the cache";
    EXPECT_EQ(root->Child(1)->Name(), "LoadingWindow");
    EXPECT_EQ(root->Child(2)->Name(), "LoginWindow");
}

TEST_F(UIManagerTest, ShowOfAnExitingWindowReattachesItAfterTheExit) {
    Define(UIWindowName::About, WindowSetup().ExitSeconds(0.5f));
    StartUi();
    ui().Show(UIWindowName::About, false);
    Step(2);
    RecordingWindow* first = Window(UIWindowName::About);
    ui().Close(UIWindowName::About, true);
    EXPECT_EQ(first->CurState(), UIWindowState::Exit);
    int calls = 0;
    // The window is still playing its exit, so this request has to wait: the manager counts as
    // loading, and the callback must not have run after 0.45 of the 0.5 s. The window that then
    // comes back is the same instance.
    ui().Show(UIWindowName::About, true, [&](BaseWindow*) { ++calls; });
    EXPECT_TRUE(ui().IsLoading());
    testing_support::FrameDriver::RunFor(0.45f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return calls == 1; }, 20));
    EXPECT_EQ(Window(UIWindowName::About), first);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::About));
}

TEST_F(UIManagerTest, ADestroyOnExitWindowRequestedDuringItsExitIsMadeAfresh) {
    Define(UIWindowName::About, WindowSetup().ExitSeconds(0.3f));
    StartUi();
    ui().Show(UIWindowName::About, false);
    Step(2);
    // A handle and not a pointer, because the first window is destroyed during this test. The
    // third argument of Close asks for that, so the waiting Show can't reuse the window and has to
    // make another.
    engine::Handle<RecordingWindow> first(Window(UIWindowName::About));
    ui().Close(UIWindowName::About, true, true);
    ui().Show(UIWindowName::About, true);
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return !ui().IsLoading(); }, 120));
    EXPECT_FALSE(first);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::About));
}

TEST_F(UIManagerTest, CloseAllWindowDestroysShownKeepsParkedAndServesTheQueue) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits, WindowSetup().Layer(UIWindowLayer::Pop).ExitSeconds(1));
    Define(UIWindowName::Contact);
    Define(UIWindowName::Setting);
    StartUi();
    ui().Show(UIWindowName::Setting, false);
    Step(2);
    ui().Close(UIWindowName::Setting, false);
    ui().Show(UIWindowName::About, false);
    ui().Show(UIWindowName::Credits, false);
    Step(2);
    // At this point Setting is parked, About and Credits are shown, and two more requests are
    // about to be made. CloseAllWindow treats these groups differently: the shown are closed at
    // once, the parked stay, and the pending requests are still worked off.
    engine::Handle<RecordingWindow> about(Window(UIWindowName::About));
    ui().Show(UIWindowName::Contact, true);  // loading
    ui().Show(UIWindowName::Bg, true);       // queued; has no row, dropped when served
    ui().CloseAllWindow();
    EXPECT_EQ(StepsOf("Credits").back(), "OnDidExit") << "no animation";
    EXPECT_TRUE(ui().IsParked(UIWindowName::Setting));
    Step(2);
    EXPECT_FALSE(about);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Contact));
    EXPECT_FALSE(ui().IsLoading());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no UIPath row for Bg"));
    EXPECT_FALSE(UIMaskManager::Instance()->MaskActive());
}

TEST_F(UIManagerTest, ACloseThatOvertakesItsShowCancelsIt) {
    Define(UIWindowName::About);
    Define(UIWindowName::Credits);
    Define(UIWindowName::Contact);
    StartUi();
    int calls = 0;
    ui().Show(UIWindowName::About, true, [&](BaseWindow*) { ++calls; });    // loading
    ui().Show(UIWindowName::Credits, true, [&](BaseWindow*) { ++calls; });  // queued
    ui().Show(UIWindowName::Contact, true);
    // About is loading and Credits is queued, so Close meets one request of each kind. Neither
    // window may appear nor its callback run, and Contact behind them must still be reached.
    ui().Close(UIWindowName::About);
    ui().Close(UIWindowName::Credits);
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return !ui().IsLoading(); }, 10));
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::About)) << "a busy window closed by a fast reply";
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Credits));
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Contact));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(BlockActive());
    // The cancel applies to the one request. If it stayed on record, this Show would be dropped
    // too.
    ui().Show(UIWindowName::About, false);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::About)) << "the next show is not cancelled";
}

TEST_F(UIManagerTest, FailedLoadsNeverLeaveTheManagerLoading) {
    Define(UIWindowName::About);
    // Three ways to fail stand in front of About: Credits has a row but no template, Contact has a
    // template without a window component, and Setting has no row. About is asked for last, so it
    // is shown only if each failure lets the queue move on.
    AddRawRow("Credits", "test/ui/missing");
    AddRawRow("Contact", "test/ui/NoWindow");
    templatePaths.push_back("test/ui/NoWindow");
    engine::Resources::RegisterTemplate("test/ui/NoWindow", "NoWindow", [](engine::GameObject&) {});
    StartUi();
    ui().Show(UIWindowName::Credits, true);
    ui().Show(UIWindowName::Contact, true);
    ui().Show(UIWindowName::Setting, true);
    ui().Show(UIWindowName::About, true);
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return !ui().IsLoading(); }, 10));
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::About));
    EXPECT_TRUE(log.Contains("the template of Credits could not be loaded"));
    EXPECT_TRUE(log.Contains("the template of Contact has no window component"));
    EXPECT_TRUE(log.Contains("no UIPath row for Setting"));
    EXPECT_EQ(engine::GameObject::Find("NoWindow"), nullptr);
    EXPECT_FALSE(BlockActive());
}

TEST_F(UIManagerTest, InvalidPathTableIsReported) {
    Define(UIWindowName::About);
    // A faulty row makes the table invalid as a whole but doesn't stop the manager from starting:
    // both errors are logged, and About can still be shown.
    AddRawRow("About", "test/ui/again");
    AddRawRow("NotAWindow", "x");
    StartUi();
    EXPECT_FALSE(ui().PathTableValid());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "window \"About\" is listed twice"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown window name \"NotAWindow\""));
    ui().Show(UIWindowName::About, false);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::About)) << "the first row stays usable";
}

TEST(UIWindowNameTest, NamesMatchTheirValuesExactly) {
    EXPECT_EQ(ToString(UIWindowName::None), "None");
    EXPECT_EQ(ToString(UIWindowName::TipsEquipDsc), "TipsEquipDsc");
    EXPECT_EQ(static_cast<int>(UIWindowName::TipsEquipDsc), 92);
    EXPECT_EQ(ParseUIWindowName("Login"), UIWindowName::Login);
    EXPECT_EQ(ParseUIWindowName("login"), std::nullopt);
    EXPECT_EQ(static_cast<int>(*ParseUIWindowName("Bg")), 9);
}

// A window described as data with `children` objects under its root, registered under `path`.
void DefineLargeWindow(const std::string& path, int children) {
    engine::ComponentRegistry::Register("RecordingWindow", [](engine::GameObject& object, const nlohmann::json&,
                                                              std::string&) -> engine::Component* {
        return object.AddComponent<RecordingWindow>(WindowSetup{});
    });
    std::string tree = R"({"name": "Large", "components": [{"type": "RecordingWindow"}], "children": [)";
    // The std::string around the literal makes the + a string concatenation, since two char
    // pointers can't be added. For i = 1 the piece is ,{"name": "c1"} and for i = 0 it has no
    // comma in front.
    for (int i = 0; i < children; ++i) tree += (i ? "," : "") + std::string(R"({"name": "c)") + std::to_string(i) + "\"}";
    tree += "]}";
    std::string error;
    auto templ = engine::Prefab::Parse(tree, error);
    ASSERT_NE(templ, nullptr) << error;
    engine::Resources::RegisterTemplate(path, templ);
}

TEST_F(UIManagerTest, AnAsynchronousShowBuildsALargeWindowOverFramesAndASynchronousOneAtOnce) {
    const int children = 1500;  // more than the manager builds in one frame
    DefineLargeWindow("test/ui/Large", children);
    AddRawRow("About", "test/ui/Large");
    AddRawRow("Credits", "test/ui/Large");
    templatePaths.push_back("test/ui/Large");
    StartUi();
    const size_t before = engine::World::Instance().ObjectCount();
    BaseWindow* shown = nullptr;
    ui().Show(UIWindowName::About, true, [&](BaseWindow* w) { shown = w; });
    Step();  // the load completes and the build begins
    int frames = 1;
    // The bound ends the loop if the window never arrives. As every frame builds part of the tree,
    // 1500 frames are ample for 1500 children.
    while (!shown && frames < children) {  // each frame builds a slice at least
        EXPECT_TRUE(BlockActive()) << "the mask stays up while the window is built";
        EXPECT_TRUE(Steps().empty()) << "nothing of a half-built window has woken";
        EXPECT_GT(engine::World::Instance().ObjectCount(), before);
        Step();
        ++frames;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(frames, 2) << "the tree was built over more than the load's frame";
    EXPECT_EQ(shown->GetGameObject()->ChildCount(), static_cast<size_t>(children));
    EXPECT_TRUE(shown->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(BlockActive());

    BaseWindow* now = nullptr;
    ui().Show(UIWindowName::Credits, false, [&](BaseWindow* w) { now = w; });
    ASSERT_NE(now, nullptr) << "a synchronous show builds at once";
    EXPECT_EQ(now->GetGameObject()->ChildCount(), static_cast<size_t>(children));
}

TEST_F(UIManagerTest, APrebuiltWindowIsParkedUnwokenAndItsShowTakesItAtOnce) {
    const int children = 1500;
    DefineLargeWindow("test/ui/Large", children);
    AddRawRow("About", "test/ui/Large");
    templatePaths.push_back("test/ui/Large");
    StartUi();
    bool done = false;
    ui().Prebuild(UIWindowName::About, [&] { done = true; });
    EXPECT_FALSE(done) << "the load and the build take frames";
    // The callback of Prebuild takes no window, so it sets a flag and the window is fetched with
    // GetWindow afterwards.
    ASSERT_TRUE(testing_support::FrameDriver::RunUntil([&] { return done; }, children));
    BaseWindow* parked = ui().GetWindow(UIWindowName::About);
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(ui().IsParked(UIWindowName::About));
    EXPECT_FALSE(parked->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Steps().empty()) << "nothing of a parked window wakes";
    EXPECT_FALSE(BlockActive()) << "no request is held up meanwhile";

    bool again = false;
    // The window is already parked, so the callback runs inside the call, without a frame.
    ui().Prebuild(UIWindowName::About, [&] { again = true; });
    EXPECT_TRUE(again) << "a window already made is not built twice";

    BaseWindow* shown = nullptr;
    ui().Show(UIWindowName::About, true, [&](BaseWindow* w) { shown = w; });
    EXPECT_EQ(shown, parked) << "the show takes the parked window at once";
    EXPECT_FALSE(ui().IsParked(UIWindowName::About));
    EXPECT_TRUE(parked->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(parked->GetGameObject()->ChildCount(), static_cast<size_t>(children));
    EXPECT_FALSE(Steps().empty());
}

}  // namespace
