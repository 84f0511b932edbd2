/*
 * Checks which UI control gets a touch and what comes of it. The fixture puts a "back" button
 * behind a pop-up panel that has a CanvasGroup and an "ok" button, and both buttons add their name
 * to clicks. Tests send touches either through UiDriver::Click(), aimed at the middle of a named
 * object, or as single Input calls, each followed by a step so that a frame handles it. They then
 * look at clicks, at the button's state or at the EventSystem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/UiDriver.h"

using namespace engine;
using testing_support::UiDriver;

namespace {

// A window with a button behind a pop-up panel; the panel's group and its own "ok" button on top.
class UiInputRoutingTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = MakeCanvas("ui");
        // Made before the panel, and of two siblings the later one lies in front. On the 1080 x
        // 1920 canvas it covers x 340 to 740 and y 860 to 1060, well inside the panel.
        back = MakeButton("back", root, {400, 200});
        RectTransform* panel = MakeRect("popup", root, {800, 1000});
        panel->GetGameObject()->AddComponent<Image>();  // the panel's background stops touches
        group = panel->GetGameObject()->AddComponent<CanvasGroup>();
        // Its middle is at (540, 610), below the back button's lower edge at 860, so a touch meant
        // for one button cannot land on the other.
        ok = MakeButton("ok", panel->GetGameObject(), {300, 120}, {0, -350});
        back->OnClick().AddListener([this] { clicks.push_back("back"); });
        ok->OnClick().AddListener([this] { clicks.push_back("ok"); });
    }

    GameObject* root = nullptr;
    Button* back = nullptr;
    Button* ok = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiInputRoutingTest, FrontMostWidgetTakesTheTouch) {
    EXPECT_FALSE(UiDriver::Click(root, "back")) << "the pop-up's panel lies over the back button";
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(UiDriver::Click(root, "popup/ok"));
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});

    group->SetBlocksRaycasts(false);
    clicks.clear();
    EXPECT_TRUE(UiDriver::Click(root, "back")) << "the panel lets touches through to what is behind";
    // The result is not checked because nothing is left to hit: the group lets the touch through,
    // and the back button does not reach down to y 610. That clicks is unchanged is the proof.
    UiDriver::Click(root, "popup/ok");
    EXPECT_EQ(clicks, std::vector<std::string>{"back"}) << "the panel's own button lets them through too";

    group->SetBlocksRaycasts(true);
    group->GetGameObject()->SetActive(false);
    clicks.clear();
    EXPECT_TRUE(UiDriver::Click(root, "back")) << "an inactive panel takes no touches";
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});
}

TEST_F(UiInputRoutingTest, NonInteractableControlsSwallowTouchesWithoutClicking) {
    struct Case {
        const char* name;
        bool groupInteractable;
        bool buttonInteractable;
    };
    // Only one of the two switches is off in each case, which shows that either is enough to stop
    // the click.
    const Case cases[] = {{"group not interactable", false, true}, {"button not interactable", true, false}};
    for (const Case& c : cases) {
        group->SetInteractable(c.groupInteractable);
        ok->SetInteractable(c.buttonInteractable);
        clicks.clear();
        // True means that the button took the touch, not that it clicked, so the touch does not
        // fall through to what lies behind.
        EXPECT_TRUE(UiDriver::Click(root, "popup/ok")) << c.name << ": the button is still front-most";
        EXPECT_TRUE(clicks.empty()) << c.name;
        EXPECT_FALSE(ok->IsInteractable()) << c.name;
    }
    // With both switches on again the same button clicks, so the refused touches left nothing
    // behind.
    group->SetInteractable(true);
    ok->SetInteractable(true);
    EXPECT_TRUE(UiDriver::Click(root, "popup/ok"));
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

TEST_F(UiInputRoutingTest, ClickNeedsPressAndReleaseOnTheSameControl) {
    group->GetGameObject()->SetActive(false);
    const Vector2 onBack = UiDriver::ScreenCentre(*back->GetGameObject());
    Input::PointerDown(onBack);
    Step(1);
    EXPECT_TRUE(back->IsPressed());
    // The button is 400 wide, so 150 to the right of its middle is still 50 inside its edge.
    Input::PointerMove(onBack + Vector2{150, 0});
    Step(1);
    Input::PointerUp(onBack + Vector2{150, 0});
    Step(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"back"}) << "a move within the button is still a click";
    EXPECT_FALSE(back->IsPressed());

    clicks.clear();
    Input::PointerDown(onBack);
    Step(1);
    // Pressed on the button but released outside it, at a point that no widget covers.
    Input::PointerUp({50, 50});
    Step(1);
    EXPECT_TRUE(clicks.empty()) << "released away from the button";
}

TEST_F(UiInputRoutingTest, PointerOverUiAndEventTriggers) {
    auto* trigger = group->GetGameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> events;
    trigger->OnPress().AddListener([&](const PointerEventData&) { events.push_back("down"); });
    trigger->OnRelease().AddListener([&](const PointerEventData&) { events.push_back("up"); });
    trigger->OnTap().AddListener([&](const PointerEventData&) { events.push_back("tap"); });

    EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI()) << "no pointer yet";
    // Within the panel, which spans y 460 to 1460, but above the back button and far from "ok", so
    // the touch goes to the panel's own trigger.
    Input::PointerDown({540, 1300});
    Step(1);
    EXPECT_TRUE(EventSystem::Instance().IsPointerOverUI());
    Input::PointerUp({540, 1300});
    Step(1);
    // The tap comes last, after the release that completes it.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "tap"}));
    EXPECT_TRUE(clicks.empty());

    Input::PointerDown({50, 50});
    Step(1);
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI()) << "outside every widget: the 3D aim takes it";
    // Switched off while the pointer is down, so the release over the panel finds nothing there
    // that takes touches.
    group->SetBlocksRaycasts(false);
    Input::PointerUp({540, 1300});
    Step(1);
    EXPECT_FALSE(EventSystem::Instance().IsPointerOverUI()) << "only the back button takes touches now";
}

TEST_F(UiInputRoutingTest, CanvasSortingOrderDecidesWhichCanvasIsInFront) {
    group->GetGameObject()->SetActive(false);
    GameObject* hud = MakeCanvas("hud", -1);  // created later but sorted behind
    // Same size and place as the back button, so the middle of one is the middle of the other and
    // only the order of the canvases decides.
    Button* hudButton = MakeButton("fire", hud, {400, 200});
    hudButton->OnClick().AddListener([this] { clicks.push_back("fire"); });
    UiDriver::Click(root, "back");
    EXPECT_EQ(clicks, std::vector<std::string>{"back"});

    hud->GetComponent<Canvas>()->SetSortingOrder(5);
    clicks.clear();
    // Still aimed at the back button's middle, but the touch now goes to the canvas in front.
    UiDriver::Click(root, "back");
    EXPECT_EQ(clicks, std::vector<std::string>{"fire"});
}

TEST_F(UiInputRoutingTest, ScreenPixelsMapThroughTheCanvasScaler) {
    ASSERT_TRUE(Screen::SetSize(1536, 2048));
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetMatchWidthOrHeight(1);
    // Canvas 1440 x 1920 at 1.0667 pixels a unit; "ok" is centred 350 units below the middle.
    const Rect screen = ok->GetRectTransform().GetScreenRect();
    EXPECT_NEAR(screen.Center().x, 768, 1e-2f);
    // 610 units above the bottom edge become about 650.7 pixels; leaving out the scale would give
    // 610.
    EXPECT_NEAR(screen.Center().y, (960 - 350) * (2048.0f / 1920), 1e-2f);
    EXPECT_TRUE(UiDriver::Click(root, "popup/ok"));
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
}

}  // namespace
