/*
 * Checks the camera's mapping between world, viewport and screen, its picking rays, the choice of
 * the main camera, and the screen's safe area. The expected values are worked out by hand from a
 * portrait screen of 1080 x 1920 and a vertical field of view of 60 degrees, which the fixture
 * sets up. Screen size and render textures are static state that the cameras read, so they are
 * reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        RenderTextureRegistry::Reset();
        ASSERT_TRUE(Screen::SetSize(1080, 1920));
    }
    // Undoes SetUp in reverse: the screen and the textures go first and the base fixture last, so
    // a changed size does not reach the next test.
    void TearDown() override {
        Screen::Reset();
        RenderTextureRegistry::Reset();
        EngineTest::TearDown();
    }
    Camera* MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->GetTransform().SetPosition(position);
        g->GetTransform().SetEulerAngles(euler);
        auto* cam = g->AddComponent<Camera>();
        // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(cam->SetFieldOfView(60));
        return cam;
    }
};

void ExpectNearInCamera(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);
const float kAspect = 1080.0f / 1920.0f;

TEST_F(CameraTest, WorldToScreenOfKnownPointsWithA60DegreeCamera) {
    struct Case {
        std::string name;
        Vector3 cameraPosition;
        Vector3 cameraEuler;
        Vector3 world;
        // x and y are pixels counted from the bottom left corner, and z is the distance along the
        // view direction in world units.
        Vector3 screen;
    };
    // Half the visible height and width at depth 10: 10 * tan 30 = 5.77, and with the aspect 1080
    // / 1920 = 0.5625 the half width is 3.25. Points at these offsets land exactly on the screen's
    // edges.
    const float d = 10.0f, top = d * kTan30, right = d * kTan30 * kAspect;
    // Two cases traced: half way up means y = 2.89, half of the upper 960 pixels, so 960 + 480 =
    // 1440. The pitched camera stands at height 1 and looks 30 degrees down, so 10 units along its
    // view lies the point (0, 1 - 5, 8.66), which must appear in the centre.
    std::vector<Case> cases = {
        {"centre", {}, {}, {0, 0, d}, {540, 960, d}},
        {"centre at another depth", {}, {}, {0, 0, 3}, {540, 960, 3}},
        {"top edge of the frustum", {}, {}, {0, top, d}, {540, 1920, d}},
        {"bottom edge", {}, {}, {0, -top, d}, {540, 0, d}},
        {"right edge (aspect from the pixel size)", {}, {}, {right, 0, d}, {1080, 960, d}},
        {"top-left corner", {}, {}, {-right, top, d}, {0, 1920, d}},
        {"half way up", {}, {}, {0, top / 2, d}, {540, 1440, d}},
        {"camera moved", {5, 1.7f, -3}, {}, {5, 1.7f, 7}, {540, 960, d}},
        {"camera yawed to look along +X", {}, {0, 90, 0}, {d, 0, 0}, {540, 960, d}},
        {"yawed camera: world +Z is on its left edge", {}, {0, 90, 0}, {d, 0, right}, {0, 960, d}},
        {"camera pitched down 30 degrees sees the ground",
         {0, 1, 0},
         {30, 0, 0},
         {0, 1 - std::sin(30 * Mathf::Deg2Rad) * d, std::cos(30 * Mathf::Deg2Rad) * d},
         {540, 960, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        ExpectNearInCamera(cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
        // The way back must return the same world point, which works only because the screen point
        // carries its depth in z.
        ExpectNearInCamera(cam->ScreenToWorldPoint(c.screen), c.world, 1e-3f);
        Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNearInCamera(vp, {c.screen.x / 1080.0f, c.screen.y / 1920.0f, c.screen.z}, 1e-4f);
        ExpectNearInCamera(cam->ViewportToWorldPoint(vp), c.world, 1e-3f);

        // The matrices agree with the direct mapping.
        Vector3 ndc = (cam->ProjectionMatrix() * cam->WorldToCameraMatrix()).MultiplyPoint(c.world);
        // Projected coordinates run from -1 to 1, so adding 1 and multiplying by half the size
        // gives pixels: -1 becomes 0, 0 becomes 540 and 1 becomes 1080. y is not flipped.
        EXPECT_NEAR((ndc.x + 1) * 540.0f, c.screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 960.0f, c.screen.y, 0.05f);
    }
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
    Camera* cam = MakeCamera({0, 2, 0});
    ASSERT_TRUE(cam->SetClipPlanes(0.5f, 100));
    Ray centre = cam->ScreenPointToRay(Vector2{540, 960});
    // The camera stands at (0, 2, 0) and its near plane is 0.5 ahead, so the ray starts there and
    // not at the camera itself.
    ExpectNearInCamera(centre.origin, {0, 2, 0.5f}, 1e-4f);
    ExpectNearInCamera(centre.direction, {0, 0, 1}, 1e-5f);

    Ray topEdge = cam->ScreenPointToRay(Vector2{540, 1920});
    EXPECT_NEAR(Vector3::Angle(topEdge.direction, {0, 0, 1}), 30.0f, 1e-3f)
        << "half the vertical field of view";
    EXPECT_GT(topEdge.direction.y, 0.0f);
    // A ray through a pixel covers that same pixel at any distance; 7 here and 20 below are
    // arbitrary.
    EXPECT_NEAR(cam->WorldToScreenPoint(topEdge.GetPoint(7)).y, 1920.0f, 0.05f);

    Ray corner = cam->ViewportPointToRay({0, 0});
    Vector3 s = cam->WorldToScreenPoint(corner.GetPoint(20));
    EXPECT_NEAR(s.x, 0.0f, 0.05f);
    EXPECT_NEAR(s.y, 0.0f, 0.05f);
}

TEST_F(CameraTest, FieldOfViewAndScreenSizeChangeTheMapping) {
    Camera* cam = MakeCamera();
    ASSERT_TRUE(cam->SetFieldOfView(40));
    // Half of 40 degrees: 10 * tan 20 = 3.64 is now the half height at depth 10.
    float top = 10.0f * std::tan(20.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 1920.0f, 0.05f) << "zoomed in";

    ASSERT_TRUE(Screen::SetSize(1920, 1080));
    EXPECT_NEAR(cam->Aspect(), 1920.0f / 1080.0f, 1e-5f);
    // The field of view is vertical, so the same height of 3.64 still reaches the top edge, now at
    // 1080; the wider screen shows up in x alone, with a half width of 3.64 * 1.78 = 6.47.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 1080.0f, 0.05f);
    EXPECT_NEAR(cam->WorldToScreenPoint({top * 1920.0f / 1080.0f, 0, 10}).x, 1920.0f, 0.05f);

    RenderTextureRegistry::Create("duel_preview", 256, 512);
    // With a target texture the camera takes its pixel size from the texture, so the centre moves
    // to 256 / 2 = 128.
    cam->SetTargetTexture("duel_preview");
    EXPECT_EQ(cam->PixelWidth(), 256);
    EXPECT_EQ(cam->PixelHeight(), 512);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 10}).x, 128.0f, 0.01f);

    // Refused values must leave the old state as it was: the field of view has to lie strictly
    // between 0 and 180, and a near plane of 0 or one equal to the far plane is turned down.
    EXPECT_FALSE(cam->SetFieldOfView(0));
    EXPECT_FALSE(cam->SetFieldOfView(180));
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 40.0f);
    EXPECT_FALSE(cam->SetClipPlanes(1, 1));
    EXPECT_FALSE(cam->SetClipPlanes(0, 10));
    EXPECT_FALSE(Screen::SetSize(0, 100));
    EXPECT_EQ(Screen::Width(), 1920);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* ui = GameObject::Create("UICamera");
    auto* uiCam = ui->AddComponent<Camera>();
    uiCam->SetDepth(5);
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are never main";

    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    // A lower depth puts the second camera ahead in AllCameras, yet Main still answers the first
    // one: the two do not share one ranking.
    second->SetDepth(-1);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object counts as much as disabling the component does.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    second->GetGameObject()->SetActive(true);
    first->SetEnabled(true);
    std::vector<Camera*> all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], second) << "lowest depth first";
    EXPECT_EQ(all[1], first);
    // The listing takes in untagged cameras too, unlike Main.
    EXPECT_EQ(all[2], uiCam);

    World::Instance().DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Camera::Main(), second);
}

TEST_F(CameraTest, SafeAreaDefaultsToTheScreenAndIsClipped) {
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
    ASSERT_TRUE(Screen::SetSafeArea({0, 0, 1080, 1800}));  // a notch of 120 pixels at the top
    EXPECT_EQ(Screen::SafeArea().YMax(), 1800.0f);
    // x runs from -10 to 1990 and is cut to 0..1080; y runs from 50 to 1850, which fits, so the
    // height stays 1800.
    ASSERT_TRUE(Screen::SetSafeArea({-10, 50, 2000, 1800}));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 50, 1080, 1800}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clipped"));
    // Starts at x = 2000, beyond the width of 1080, so nothing would be left after clipping.
    EXPECT_FALSE(Screen::SetSafeArea({2000, 0, 10, 10}));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 50, 1080, 1800})) << "a refused area keeps the old one";
    ASSERT_TRUE(Screen::SetSize(540, 960));
    // The stored area is cut again when the screen shrinks: y from 50 to 960 leaves a height of
    // 910.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 50, 540, 910})) << "clipped to a smaller screen";
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
}

}  // namespace
