/*
 * Drives visual effect widgets frame by frame on a test canvas and compares where they end up with
 * positions worked out by hand. The motion tests build their objects from JSON, take a first Step
 * so the effect begins, then move time on with RunFor or Step before they read the transform. The
 * last test animates nothing: it checks that widget types are registered by name and that bad
 * field values are reported in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/widgets/effects/HandAct.h"
#include "src/shell/widgets/effects/MoveLight.h"
#include "src/shell/widgets/effects/UIRotate.h"
#include "tests/src/shell/CanvasFixture.h"

using namespace game;
using testing_support::FrameDriver;

namespace {

class EffectWidgetsTest : public testing_support::CanvasTest {};

TEST_F(EffectWidgetsTest, UIRotateTurnsClockwiseByItsSpeedEveryFrameWhateverTheFrameTime) {
    engine::GameObject* spinner = Build(
        R"({"name": "spin", "components": [{"type": "RectTransform"}, {"type": "UIRotate", "speed": 5}]})");
    Step();  // the first frame turns it too
    Step(4, 0.1f);
    Step(5, 0.001f);
    // 1 + 4 + 5 frames at 5 degrees make 50, whichever frame length was used. Turning clockwise
    // lowers z, and the angle reads back as a positive one, hence 310.
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 360 - 50, 1e-3f);
}

TEST_F(EffectWidgetsTest, LightSweepsFromOutsideEdgeToOutsideEdgeAndPausesBetweenSweeps) {
    struct Case {
        const char* direction;
        // Fully outside means half the button plus half the light: 200 + 50 = 250 sideways, 50 +
        // 25 = 75 up and down. The axis that isn't swept keeps its resting value, y = 5 or x = 0.
        engine::Vector2 from, to;
    };
    // A 400 x 100 button with a 100 x 50 light resting at (0, 5).
    const Case cases[] = {{"Left2Right", {-250, 5}, {250, 5}},
                          {"Right2Left", {250, 5}, {-250, 5}},
                          {"Top2Bottom", {0, 75}, {0, -75}},
                          {"Bottom2Top", {0, -75}, {0, 75}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        engine::GameObject* button = Build(std::string(R"({"name": "btn", "components": [
            {"type": "RectTransform", "sizeDelta": [400, 100]},
            {"type": "MoveLight", "_light": "light", "_duration": 0.5, "_rate": 1, "_direction": ")") +
                                           c.direction + R"("}],
          "children": [{"name": "light", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 50], "anchoredPosition": [0, 5]}]}]})");
        engine::RectTransform* light = engine::RectTransform::Of(button->FindChild("light"));
        Step();
        EXPECT_EQ(light->AnchoredPosition(), c.from);
        FrameDriver::RunFor(0.25f);
        EXPECT_NEAR(engine::Vector2::Distance(light->AnchoredPosition(), (c.from + c.to) * 0.5f), 0, 0.5f)
            << "linear by default";
        FrameDriver::RunFor(0.25f);
        EXPECT_EQ(light->AnchoredPosition(), c.to);
        FrameDriver::RunFor(0.9f);
        EXPECT_EQ(light->AnchoredPosition(), c.to) << "resting for the pause";
        // 0.9 s of the 1 s pause has passed, so 0.2 s more takes the light about 0.1 s into the
        // next sweep. Sideways it covers 500 units in 0.5 s, which puts it roughly 100 from the
        // start, inside the 150 allowed.
        FrameDriver::RunFor(0.2f);
        const engine::Vector2 again = light->AnchoredPosition();
        EXPECT_LT(engine::Vector2::Distance(again, c.from), 150.0f) << "the next sweep starts from the start";
        EXPECT_GT(engine::Vector2::Distance(again, c.from), 0.0f);
        // Each direction gets a fresh button, so the old one goes first and a frame passes before
        // the next Build.
        engine::Destroy(button);
        Step();
    }
}

TEST_F(EffectWidgetsTest, HandTapsBetweenItsTwoPointsEachRoundFromWhereItBegan) {
    engine::GameObject* hand = Build(R"({"name": "hand", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0]}, {"type": "HandAct"}]})");
    engine::RectTransform* rect = engine::RectTransform::Of(hand);
    Step();
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{-387, 90}));
    // Stops one frame short of the second point, because the Step that completes this leg already
    // shows the hand back at its start. That missing frame is why the check allows 2 units instead
    // of asking for equality.
    FrameDriver::RunFor(0.3f - FrameDriver::kFrame);
    EXPECT_LT(engine::Vector2::Distance(rect->AnchoredPosition(), {-424, 127}), 2.0f);
    Step();
    EXPECT_LT(engine::Vector2::Distance(rect->AnchoredPosition(), {-300, 0}), 1e-3f)
        << "each round starts from the first start";
    Step();
    // One frame into the second round, x lies strictly between -300 and -387: the hand has left
    // the start but not yet reached the first point.
    EXPECT_GT(rect->AnchoredPosition().x, -387) << "heading for pos1 again";
    EXPECT_LT(rect->AnchoredPosition().x, -300);
    // The Step above used up one frame of this 0.3 s leg, so the remainder ends exactly on the
    // first point.
    FrameDriver::RunFor(0.3f - FrameDriver::kFrame);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{-387, 90}));
}

TEST_F(EffectWidgetsTest, EveryWidgetTypeCanBeDescribedAsDataAndBadNamesAreRefused) {
    for (const char* type :
         {"UICoinAnimation", "NumberChange", "ProgressChange", "FlyThroughAnim", "MultiText",
          "MultiLanguageImage", "TextFade", "TextGradient", "TextUnderline", "SwapToggle", "CoverToggle",
          "ShopToggleGroup", "UIRotate", "MoveLight", "HandAct"}) {
        EXPECT_TRUE(engine::ComponentRegistry::Has(type)) << type;
    }
    Build(R"({"name": "a", "components": [{"type": "MoveLight", "_direction": "Sideways"}]})");
    EXPECT_TRUE(log.Contains("\"_direction\" has no value \"Sideways\""));
    // Here enterType is given as text and leaveType as a number, so the expected message concerns
    // the JSON type, not an unknown name as above.
    Build(
        R"({"name": "b", "components": [
            {"type": "FlyThroughAnim", "enterType": "OutExpo", "leaveType": 3}]})");
    EXPECT_TRUE(log.Contains("\"leaveType\" must be text"));
}

}  // namespace
