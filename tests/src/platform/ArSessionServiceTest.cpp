/*
 * Runs a simulated AR session through engine frames and checks what it reports: planes after a
 * delay, reference points, ray hits and the pose given to a tracked camera. The fixture installs
 * the session as the service's instance, keeps a plain pointer to it and gathers reports in two
 * vectors, while a camera object carries the component that follows the device pose. Time passes
 * when a test steps frames, so what is checked right after a call shows its immediate effect and
 * what is checked after a step shows the deferred one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/platform/ar/ArSessionCamera.h"
#include "src/platform/ar/ArSessionService.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"

namespace {

using game::ArPose;
using game::SimulatedArSession;
using testing_support::FrameDriver;

class ArSessionServiceTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both values are in place before the session is made. The tests' run times are built
        // around this half second.
        engine::Settings::Instance().SetFloat(SimulatedArSession::kPlaneDelayKey, 0.5f);
        engine::Settings::Instance().SetFloat(SimulatedArSession::kPlaneHeightKey, -1.5f);
        auto made = std::make_unique<SimulatedArSession>();
        // The pointer is taken before the move: afterwards the service owns the session and "made"
        // is null.
        session = made.get();
        game::ArSessionService::SetInstance(std::move(made));
        // This id is kept because one test drops the fixture's plane listener; the reference point
        // listener stays subscribed.
        planeId = session->SubscribePlaneAdded([this](const ArPose& p) { planes.push_back(p); });
        session->SubscribeReferencePointAdded([this](const ArPose& p) { points.push_back(p); });
        cameraObject = engine::GameObject::Create("arcamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<game::ArSessionCamera>();
    }

    SimulatedArSession* session = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    int planeId = 0;
    std::vector<ArPose> planes;
    std::vector<ArPose> points;
};

TEST_F(ArSessionServiceTest, ThePlaneIsReportedOnceAfterTheDelayAndAgainAfterAReset) {
    // 0.45 s stays short of the 0.5 s delay, and the further 0.1 s brings the total to 0.55 s,
    // just past it.
    FrameDriver::RunFor(0.45f);
    EXPECT_TRUE(planes.empty());
    FrameDriver::RunFor(0.1f);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_FLOAT_EQ(planes[0].position.y, -1.5f);
    FrameDriver::RunFor(1);
    EXPECT_EQ(planes.size(), 1u);
    // A reset starts the delay again, so 0.6 s is enough for a second report, while the full
    // second before it brought none.
    session->Reset();
    FrameDriver::RunFor(0.6f);
    EXPECT_EQ(planes.size(), 2u);
}

TEST_F(ArSessionServiceTest, TheDevicePoseMovesTheCameraAndRaysMeetThePlane) {
    // A positive pitch looks down and a negative one looks up. From y 0.5 to the plane at -1.5 is
    // a drop of 2, and at 45 degrees the ray goes as far forward as it falls, which gives z = 2.
    session->SetDevicePose({{0, 0.5f, 0}, engine::Quaternion::Euler(45, 0, 0)});
    ArPose hit;
    // The middle of the screen looks straight along the camera, so the hit depends on the pose
    // alone and not on the field of view.
    const engine::Vector2 middle{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    FrameDriver::Step();
    EXPECT_FALSE(session->Raycast(middle, *camera, hit)) << "no plane found yet";
    FrameDriver::RunFor(0.6f);
    EXPECT_FLOAT_EQ(cameraObject->GetTransform().Position().y, 0.5f);
    ASSERT_TRUE(session->Raycast(middle, *camera, hit));
    EXPECT_NEAR(hit.position.y, -1.5f, 1e-4);
    EXPECT_NEAR(hit.position.z, 2.0f, 1e-3) << "45 degrees down from 2 m above the plane";
    session->SetDevicePose({{0, 0.5f, 0}, engine::Quaternion::Euler(-30, 0, 0)});
    FrameDriver::Step();
    EXPECT_FALSE(session->Raycast(middle, *camera, hit)) << "looking up meets nothing";
}

TEST_F(ArSessionServiceTest, ReferencePointsArriveOnTheNextFrameAndDestroyStopsEverything) {
    session->AddReferencePoint({{1, -1.5f, 2}, engine::Quaternion::identity()});
    EXPECT_TRUE(points.empty());
    FrameDriver::Step();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].position.x, 1);
    session->Destroy();
    session->AddReferencePoint({{2, -1.5f, 2}, engine::Quaternion::identity()});
    // A second is twice the plane delay, so the empty plane list shows that Destroy also ended the
    // search that was under way.
    FrameDriver::RunFor(1);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_TRUE(planes.empty());
    EXPECT_FALSE(session->Tracking());
}

TEST_F(ArSessionServiceTest, AListenerMayUnsubscribeDuringAReport) {
    int calls = 0;
    int id = 0;
    // The listener captures "id" by reference, since the id is known only once the subscription
    // returns; by the first report it holds the real value.
    id = session->SubscribePlaneAdded([&](const ArPose&) {
        ++calls;
        session->Unsubscribe(id);
    });
    session->Unsubscribe(planeId);
    FrameDriver::RunFor(0.6f);
    // The reset brings a second plane; a listener still subscribed would raise the count to 2.
    session->Reset();
    FrameDriver::RunFor(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(planes.empty());
}

// A pose setting and whether it can be read.
struct PoseText {
    const char* text;
    bool reads;
};

TEST_F(ArSessionServiceTest, TheDevicePoseSettingIsFiveNumbersAndANewTrackingStartsFromIt) {
    // The order is x, y, z, pitch, yaw. Spaces around a number are accepted; a missing or extra
    // field, a trailing comma, a word, nan or another separator makes the whole text unreadable.
    const PoseText cases[] = {
        {"1,0.5,-2,-10,90", true},    {" 1 , 0.5 ,-2, -10 ,90 ", true}, {"1,0.5,-2,-10", false},
        {"1,0.5,-2,-10,90,0", false}, {"1,0.5,-2,-10,90,", false},      {"1,0.5,x,-10,90", false},
        {"1,0.5,nan,-10,90", false},  {"1;0.5;-2;-10;90", false},       {"", false},
    };
    // Directions are compared instead of quaternions, because q and -q are the same rotation.
    const engine::Vector3 forward = engine::Quaternion::Euler(-10, 90, 0) * engine::Vector3::forward();
    for (const PoseText& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ArPose> pose = SimulatedArSession::ParsePose(c.text);
        ASSERT_EQ(pose.has_value(), c.reads);
        if (!pose) continue;
        EXPECT_FLOAT_EQ(pose->position.x, 1);
        EXPECT_FLOAT_EQ(pose->position.y, 0.5f);
        EXPECT_FLOAT_EQ(pose->position.z, -2);
        const engine::Vector3 looks = pose->rotation * engine::Vector3::forward();
        EXPECT_NEAR((looks - forward).Magnitude(), 0, 1e-5f) << "pitch, then yaw";
    }

    // A camera tracked anew starts where the setting stands; an unreadable one leaves the last pose.
    engine::Settings::Instance().SetString(SimulatedArSession::kDevicePoseKey, "1,0.5,-2,-10,90");
    // No frame is stepped before the position is read, so the pose must be applied while the
    // component is being added.
    auto track = [](const char* name) {
        engine::GameObject* made = engine::GameObject::Create(name);
        made->AddComponent<engine::Camera>();
        made->AddComponent<game::ArSessionCamera>();
        return made;
    };
    EXPECT_FLOAT_EQ(track("second")->GetTransform().Position().x, 1);
    engine::Settings::Instance().SetString(SimulatedArSession::kDevicePoseKey, "up high");
    engine::GameObject* third = track("third");
    EXPECT_FLOAT_EQ(third->GetTransform().Position().z, -2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "up high"));
}

}  // namespace
