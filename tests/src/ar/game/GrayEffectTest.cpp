/*
 * Checks a camera effect that, while switched on, puts every image through a material on the
 * camera's CameraImageEffect: switching on is checked a frame later, switching off must work at
 * once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraImageEffect.h"
#include "engine/scene3d/Material.h"
#include "src/ar/game/GrayEffect.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

class GrayEffectTest : public testing_support::EngineTest {
protected:
    GrayEffect* Make(const std::string& shader) {
        engine::GameObject* cam = engine::GameObject::Create("AR Camera");
        cam->AddComponent<engine::Camera>();
        GrayEffect* grey = cam->AddComponent<GrayEffect>();
        grey->curShader = shader;
        // Make adds no CameraImageEffect itself, so it is looked up only after the other
        // components are in place.
        hook = cam->GetComponent<engine::CameraImageEffect>();
        return grey;
    }
    engine::CameraImageEffect* hook = nullptr;
};

TEST_F(GrayEffectTest, WhileOnEveryImageGoesThroughTheGreyMaterialWhichGoesWhenSwitchedOff) {
    GrayEffect* grey = Make("Hidden/GrayScale");
    ASSERT_NE(hook, nullptr);
    Step();
    EXPECT_FALSE(grey->On());
    EXPECT_FALSE(hook->On());
    grey->Switch(true);
    Step();
    ASSERT_TRUE(hook->On());
    EXPECT_EQ(hook->Get()->Shader(), "Hidden/GrayScale");
    EXPECT_FLOAT_EQ(hook->Get()->GetFloat(GrayEffect::kAmount), 1.0f);
    // A weak reference, so the test does not keep the material alive; it expires without a frame
    // passing only if Switch(false) drops the last owner.
    const std::weak_ptr<engine::Material> material = grey->curMaterial;
    grey->Switch(false);
    EXPECT_FALSE(hook->On());
    EXPECT_TRUE(material.expired()) << "destroyed at once";
    grey->Switch(true);
    Step();
    EXPECT_NE(hook->Get(), nullptr) << "the next use makes a new one";
}

TEST_F(GrayEffectTest, WithoutAShaderItSwitchesItselfOffForGood) {
    GrayEffect* grey = Make("");
    grey->Switch(true);
    Step(2);
    EXPECT_FALSE(grey->On());
    EXPECT_FALSE(hook->On());
    // Asking again shows that the missing shader is not a one-time refusal.
    grey->Switch(true);
    Step();
    EXPECT_FALSE(grey->On());
    EXPECT_FALSE(hook->On()) << "the image is copied unchanged";
}

}  // namespace
}  // namespace game
