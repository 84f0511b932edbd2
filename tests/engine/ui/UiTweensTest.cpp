/*
 * Starts tweens on UI and camera properties, runs simulated time and checks the values they leave
 * behind. It covers a tween's two ends: reaching its target, and being dropped when its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class UiTweensTest : public testing_support::EngineTest {};

TEST_F(UiTweensTest, WidgetPropertiesReachTheirEndValues) {
    RectTransform* rect = RectTransform::CreateUiObject("panel");
    auto* group = rect->GetGameObject()->AddComponent<CanvasGroup>();
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
    UiTweens::AnchorPos(*rect, {100, -50}, 0.5f).SetEase(Ease::Linear);
    UiTweens::Fade(*group, 0, 0.5f);
    UiTweens::FillAmount(*image, 0.25f, 0.5f);
    CameraTweens::FieldOfView(*camera, 30, 0.5f);
    testing_support::FrameDriver::RunFor(0.25f);
    // Half of the 0.5 s gives 50. A frame at 60 a second moves about 3.3 units, so the tolerance
    // of 4 forgives being one frame off.
    EXPECT_NEAR(rect->AnchoredPosition().x, 50, 4) << "linear: about half way";
    // The total is now 0.55 s, past the duration, so the end values are compared exactly.
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, -50}));
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_EQ(image->FillAmount(), 0.25f);
    EXPECT_EQ(camera->FieldOfView(), 30);
}

TEST_F(UiTweensTest, TweenDiesWithItsWidget) {
    RectTransform* rect = RectTransform::CreateUiObject("panel");
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    // One second is far longer than the four frames run here, so the handle can't have gone
    // inactive by finishing.
    TweenHandle h = UiTweens::FillAmount(*image, 0, 1);
    Step(2);
    Destroy(rect->GetGameObject());
    Step(2);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
