#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/NavAgent.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameDriver.h"

using namespace engine;

namespace {

class NavAgentTest : public testing_support::EngineTest {};

TEST_F(NavAgentTest, WalksOnTheGroundAndArrives) {
    struct Case {
        std::string name;
        Vector3 start;
        Vector3 destination;
        float speed;
        float stopping;
        int frames;  // expected frames to arrive at 60 a second
    };
    std::vector<Case> cases = {
        {"straight line", {0, 0, 0}, {0, 0, 6}, 3.0f, 0.0f, 120},
        {"diagonal, destination height ignored", {1, 0.5f, 1}, {4, 7, 5}, 5.0f, 0.0f, 60},
        {"stops at the stopping distance", {0, 0, 0}, {10, 0, 0}, 4.0f, 2.0f, 120},
        {"already within the stopping distance", {0, 0, 0}, {1, 0, 0}, 4.0f, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        GameObject* animal = GameObject::Create("deer");
        animal->GetTransform().SetPosition(c.start);
        auto* agent = animal->AddComponent<NavAgent>();
        ASSERT_TRUE(agent->SetSpeed(c.speed));
        ASSERT_TRUE(agent->SetStoppingDistance(c.stopping));
        ASSERT_TRUE(agent->SetDestination(c.destination));
        Vector3 flatGoal{c.destination.x, c.start.y, c.destination.z};
        float total = Vector3::Distance(c.start, flatGoal);
        EXPECT_NEAR(agent->RemainingDistance(), total, 1e-4f);

        int frames = 0;
        while (!agent->HasArrived() && frames < 1000) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1) << "speed metres per second of game time";
        Vector3 p = animal->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, c.start.y) << "height kept";
        EXPECT_NEAR(agent->RemainingDistance(), Mathf::Min(c.stopping, total), 1e-3f);
        Step(10);
        EXPECT_NEAR(Vector3::Distance(animal->GetTransform().Position(), p), 0.0f, 1e-5f)
            << "stays once arrived";
    }
}

TEST_F(NavAgentTest, StopHoldsAndANewDestinationResumes) {
    GameObject* animal = GameObject::Create("boar");
    auto* agent = animal->AddComponent<NavAgent>();
    agent->SetSpeed(6.0f);
    EXPECT_FALSE(agent->HasArrived()) << "no destination, no arrival";
    agent->SetDestination({0, 0, 10});
    Step(30);
    EXPECT_NEAR(animal->GetTransform().Position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(animal->GetTransform().Forward(), {0, 0, 1}), 0.0f, 1e-2f) << "faces its walk";

    agent->Stop();
    Step(30);
    EXPECT_NEAR(animal->GetTransform().Position().z, 3.0f, 1e-3f);
    EXPECT_TRUE(agent->IsStopped());
    EXPECT_NEAR(agent->RemainingDistance(), 7.0f, 1e-3f);

    agent->SetDestination({-4, 0, 3});
    EXPECT_FALSE(agent->IsStopped());
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil([&] { return agent->HasArrived(); }, 60));
    EXPECT_NEAR(animal->GetTransform().Position().x, -4.0f, 1e-3f);

    EXPECT_FALSE(agent->SetDestination({NAN, 0, 0}));
    EXPECT_FALSE(agent->SetSpeed(-1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NavAgent::SetDestination"));
    agent->ResetPath();
    EXPECT_FALSE(agent->HasArrived());
}

}  // namespace
