/*
 * Steps game time by hand to check two small components. One is a banner built from its prefab
 * that grows, rests, shrinks and destroys itself; the other pushes a frame rate into the
 * application.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/dialogs/CompleteTip.h"
#include "src/shell/scenes/SetTargetFramerate.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiDriver.h"

namespace {

class CompleteTipTest : public testing_support::GameTest {};
class SetTargetFramerateTest : public testing_support::GameTest {};

TEST_F(CompleteTipTest, BannerGrowsStaysAndShrinksAwayInUnderFourSeconds) {
    auto templ = engine::Resources::Load<engine::Template>("prefab/ui/CompleteTip");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* banner = templ->Instantiate();
    // The handle turns false once the object is destroyed, so the end can be checked without
    // touching the raw banner and rect pointers, which dangle by then.
    engine::Handle<engine::GameObject> alive(banner);
    banner->GetComponent<game::CompleteTip>()->SetTxt("Saved!");
    auto* rect = engine::RectTransform::Of(banner);
    Step();
    EXPECT_EQ(testing_support::UiDriver::ReadText(banner, "showTxt"), "Saved!");
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{90, 176}));
    testing_support::FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(rect->SizeDelta().x, 1020, 0.5f);
    EXPECT_EQ(rect->SizeDelta().y, 176);
    // 0.5 s plus 3.05 s lands at about 3.55 s, just inside the shrink. Another 0.3 s ends near
    // 3.85 s, still under four seconds.
    testing_support::FrameDriver::RunFor(3.05f);
    ASSERT_TRUE(alive);
    EXPECT_LT(rect->SizeDelta().x, 1020) << "shrinking from 3.5 s on";
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_FALSE(alive);
}

TEST_F(SetTargetFramerateTest, AppliesOnItsFirstFrameAndOnEveryWrite) {
    engine::Application::SetTargetFrameRate(30);
    auto* setter = engine::GameObject::Create("framerate")->AddComponent<game::SetTargetFramerate>();
    // Adding the component leaves the rate at 30; its own 60 arrives with the first frame.
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
    Step();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    setter->SetTargetFrameRate(45);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 45);
    EXPECT_EQ(setter->targetFrameRate(), 45);
}

}  // namespace
