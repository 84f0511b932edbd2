/*
 * Checks image effects on real pixels of a rendered window. SetUp opens the window and builds one
 * scene, which the cases share; for each case the test puts another material on the camera's hook,
 * captures a frame and samples three points: the cube in the centre, the sky in a corner and the
 * UI badge. Expected colours for the first two come from Grey, while the badge must stay plain
 * blue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop/GlRenderer.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraImageEffect.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/engine/ui/UiTest.h"

using engine::CameraImageEffect;
using engine::Color;

namespace {

// A camera looking at an unlit red cube against the sky, with a blue UI square in a corner, in the window;
// the camera's image effect set as each case says.
class CameraImageEffectScreenTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bool skip = false;
        const std::string why = rig.Open(skip);
        // Tested before the assertion, because a skip also brings a text in why. Skipping leaves
        // SetUp here with no scene built, yet TearDown still runs and closes the rig.
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        engine::GameObject* eye = engine::GameObject::Create("eye");
        eye->AddComponent<engine::Camera>();
        hook = eye->AddComponent<CameraImageEffect>();
        engine::GameObject* cube = engine::GameObject::Create("cube");
        // Straight ahead of the camera, so the cube covers the centre of the frame, where the test
        // samples it.
        cube->GetTransform().SetPosition({0, 0, 3});
        auto* mesh = cube->AddComponent<engine::MeshRenderer>();
        mesh->SetMeshName("cube");
        auto paint = std::make_shared<engine::Material>("red", "Unlit/Color");
        paint->SetColor(Color::Red());
        mesh->SetSharedMaterial(paint);
        engine::GameObject* canvas = MakeCanvas("hud");
        // The test samples the badge at this same offset from the frame's centre, so the two must
        // be changed together.
        MakeRect("badge", canvas, {60, 60}, {-200, -400})
            ->GetGameObject()
            ->AddComponent<engine::Image>()
            ->SetColor(Color::Blue());
    }
    void TearDown() override {
        rig.Close();
        UiTest::TearDown();
    }

    desktop_test::WindowRig rig;
    CameraImageEffect* hook = nullptr;
};

// `c` mixed toward its luminance by `amount`, as the grey-scale shader's contract says.
Color Grey(Color c, float amount) {
    // Pure red has a luminance of 0.299: amount 1 gives 0.299 in all three channels, amount 0.5
    // gives 0.6495, 0.1495, 0.1495. Alpha is set to 1 whatever the input had.
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {c.r + (l - c.r) * amount, c.g + (l - c.g) * amount, c.b + (l - c.b) * amount, 1};
}

// The two amounts differ where the setting must not pass straight through: 3 is expected to act as
// 1, and a shader the renderer does not know leaves the image unchanged. Without a shader, amount
// is not used.
struct EffectCase {
    const char* name;
    const char* shader;  // null: no material on the hook
    float amount;
    float expectedAmount;  // how grey the camera's image comes out
};

TEST_F(CameraImageEffectScreenTest, TheCamerasImageGoesThroughItsMaterialAndTheUiStaysInColour) {
    const EffectCase cases[] = {
        {"no material", nullptr, 1, 0},
        {"grey", CameraImageEffect::kGreyScaleShader, 1, 1},
        {"half grey", CameraImageEffect::kGreyScaleShader, 0.5f, 0.5f},
        {"amount above 1", CameraImageEffect::kGreyScaleShader, 3, 1},
        {"a shader no renderer knows", "Hidden/Sepia", 1, 0},
    };
    // Taken from the renderer's own constant, so a new sky colour needs no change here.
    const Color sky{desktop::GlRenderer::kSky[0], desktop::GlRenderer::kSky[1], desktop::GlRenderer::kSky[2],
                    1};
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<engine::Material> material;
        if (c.shader) {
            material = std::make_shared<engine::Material>("effect", c.shader);
            material->SetFloat(CameraImageEffect::kLuminosityAmount, c.amount);
        }
        // Replaces the material on every pass, with null for the case without a shader, so no case
        // inherits the one before it.
        hook->Set(material);
        const desktop_test::Frame frame = rig.Capture(std::string("image_effect_") + c.name);
        const float w = static_cast<float>(frame.width), h = static_cast<float>(frame.height);
        // Allows three steps of an 8-bit channel, since an expected value such as 0.6495 falls
        // between two steps (165.6 of 255).
        constexpr float kLevels = 3 / 255.0f;
        EXPECT_LE(
            desktop_test::ColourDistance(frame.At({w / 2, h / 2}), Grey(Color::Red(), c.expectedAmount)),
            kLevels)
            << "the cube";
        EXPECT_LE(desktop_test::ColourDistance(frame.At({w - 4, h - 4}), Grey(sky, c.expectedAmount)),
                  kLevels)
            << "the sky the camera cleared to";
        EXPECT_LE(desktop_test::ColourDistance(frame.At({w / 2 - 200, h / 2 - 400}), Color::Blue()), kLevels)
            << "the UI is drawn over the camera's image, after its effect";
    }
}

}  // namespace
