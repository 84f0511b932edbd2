/*
 * Plays career level 1 in a window and judges captured frames by colour, then plays the same level
 * with mouse events and judges the camera and the bus messages. The fixture opens the window, logs
 * in and picks the level before a test calls Enter. From there the order is fixed: the HUD, the
 * touch that enters, the wait for canOp, then the press that draws the bow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/career/SingleGame.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/startup/starter.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/src/verararo/ShotRig.h"

namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::FrameDriver;

namespace {

// Level 1 of the career in the game's window: the loading screen, the range as the player steps up, and the
// view through the sight at full draw.
class CareerScreenTest : public career_test::CareerTest {
protected:
    // A skip or a failed assertion returns from here early; gtest then leaves out the test body
    // but still runs TearDown, so Close also runs after an Open that did not succeed.
    void SetUp() override {
        CareerTest::SetUp();
        game::starter::LoadLooks();
        bool skip = false;
        const std::string why = rig.Open(skip);
        // Comes before the check on `why`, since the reason for a skip is in `why` too and the
        // assertion would report it as a failure.
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        LogIn();
        game::UserData::GetInstance().Sex = "1";
        UseLevel(1);
    }
    void TearDown() override {
        rig.Close();
        CareerTest::TearDown();
    }

    bool ReadyToShoot() {
        return FrameDriver::RunUntil([&] { return controller->contrl && controller->contrl->canOp; }, 600);
    }
    engine::Vector3 TargetCentre() {
        engine::GameObject* centre = controller->GetGameObject()->FindDeep("center");
        return centre ? centre->GetTransform().Position() : engine::Vector3{};
    }
    // Keeps x and y and drops the depth; a main camera has to exist by the time this is called.
    engine::Vector2 OnScreen(engine::Vector3 world) {
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    desktop_test::WindowRig rig;
};

// Which of `palette` a lit pixel shows: the nearest after scaling each colour to the pixel's brightness
// (the sun and the sky darken a face by up to half).
size_t Nearest(engine::Color pixel, const std::vector<engine::Color>& palette) {
    size_t best = 0;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < palette.size(); ++i) {
        const engine::Color c = palette[i];
        const float dot = pixel.r * c.r + pixel.g * c.g + pixel.b * c.b;
        // k is the brightness that brings c closest to the pixel. The clamp keeps greys apart: for
        // a pixel of 0.6 grey, white gets k = 0.6 and distance 0, while 0x20 grey would need k
        // near 4.8, is held to 1.1 and stays about 1.4 away. Without the limit both would match
        // exactly. The 1e-6 floor avoids dividing by zero for a pure black entry.
        const float k = std::clamp(dot / std::max(1e-6f, c.r * c.r + c.g * c.g + c.b * c.b), 0.4f, 1.1f);
        const float d =
            std::abs(pixel.r - k * c.r) + std::abs(pixel.g - k * c.g) + std::abs(pixel.b - k * c.b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

TEST_F(CareerScreenTest, LevelOneShowsLoadingRangeAndTheTargetThroughTheSight) {
    ASSERT_NE(Enter(), nullptr);
    Step(2);
    // Has to be taken before RunToHud, while the loading window is still up.
    const desktop_test::Frame loading = rig.Capture("career-1-loading");
    EXPECT_FALSE(loading.Blank());
    game::BaseWindow* loadingWindow = ui().GetWindow(UIWindowName::Loading);
    ASSERT_NE(loadingWindow, nullptr);
    for (const char* path : {"", "logoNormal"}) {
        SCOPED_TRACE(path);
        engine::GameObject* object =
            *path ? loadingWindow->GetGameObject()->FindChild(path) : loadingWindow->GetGameObject();
        ASSERT_NE(object, nullptr);
        const auto* image = object->GetComponent<engine::Image>();
        const auto expected = desktop_test::SpriteCentre(*image);
        ASSERT_TRUE(expected);
        EXPECT_LT(desktop_test::ColourDistance(loading.At(image->GetRectTransform().GetScreenRect().Center()),
                                               *expected),
                  0.05f);
    }

    ASSERT_TRUE(RunToHud());
    TouchToEnter();
    ASSERT_TRUE(ReadyToShoot());
    const desktop_test::Frame range = rig.Capture("career-2-range");
    EXPECT_FALSE(range.Blank());

    // Full draw: the camera looks through the sight, straight at the rings.
    verararo_test::BusRecorder chain({MessageDefine::Msg_AimPos});
    // The recorder is made before the press, so a message sent early in the draw is not missed.
    engine::Input::PointerDown({270, 480});
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300));
    Step(10);
    const desktop_test::Frame aim = rig.Capture("career-3-aim");
    EXPECT_FALSE(aim.Blank());
    // The order matters: RingPoint::ring is an index into this list, so 0.25 to the right must
    // land on entry 1, the red.
    const std::vector<engine::Color> rings = {
        engine::Color::FromBytes(0xff, 0xd7, 0x00), engine::Color::FromBytes(0xe0, 0x3c, 0x31),
        engine::Color::FromBytes(0x2a, 0x6f, 0xdb), engine::Color::FromBytes(0x20, 0x20, 0x20),
        engine::Color::FromBytes(0xff, 0xff, 0xff)};
    struct RingPoint {
        float radius;  // metres from the centre, to the right
        size_t ring;
    };
    for (const RingPoint& p : {RingPoint{0, 0}, RingPoint{0.25f, 1}, RingPoint{0.42f, 2}, RingPoint{0.58f, 3},
                               RingPoint{0.75f, 4}}) {
        SCOPED_TRACE(testing::Message() << "radius " << p.radius);
        // Projects through the camera as it stands now, so no Step may come between the capture
        // and this loop, or the points would no longer match the frame.
        const engine::Vector2 at = OnScreen(TargetCentre() + engine::Vector3{p.radius, 0, 0});
        EXPECT_EQ(Nearest(aim.At(at), rings), p.ring) << "at (" << at.x << ", " << at.y << ")";
    }
    engine::Input::PointerUp({270, 480});
    Step();
}

// The mouse is the finger: pressing draws, dragging turns the aim the way the mouse goes, lifting shoots.
TEST_F(CareerScreenTest, AMouseDragDrawsAimsAndShoots) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(RunToHud());
    TouchToEnter();
    ASSERT_TRUE(ReadyToShoot());
    verararo_test::BusRecorder chain({MessageDefine::Msg_AimPos, MessageDefine::Msg_Shoot});
    using desktop_test::WindowRig;
    WindowRig::Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300))
        << "a full draw";
    auto heading = [] { return engine::Camera::Main()->GetTransform().Forward().x; };
    const float straight = heading();
    // Sends the same position 30 times with a step after each, so the pointer jumps once and the
    // aim then has 30 steps to follow it.
    auto drag = [&](int x) {
        for (int i = 0; i < 30; ++i) {
            WindowRig::Mouse(SDL_MOUSEMOTION, x, 480);
            Step();
        }
    };
    drag(370);
    const float right = heading();
    EXPECT_GT(right, straight + 0.005f) << "dragging right turns the aim right";
    rig.Capture("career-4-aim-right");
    drag(170);
    // Measured against the right-hand heading, not the straight one: the aim must come back, but
    // need not cross the middle.
    EXPECT_LT(heading(), right - 0.005f) << "dragging left turns it back";
    WindowRig::Mouse(SDL_MOUSEBUTTONUP, 170, 480);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_Shoot); }, 30))
        << "lifting shoots";
    Step(20);
    rig.Capture("career-5-flight");
}

}  // namespace
