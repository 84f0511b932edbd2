/*
 * Runs particle systems frame by frame with Step() and compares what they report about playing,
 * emitting and being alive with frame numbers worked out by hand. A frame is a sixtieth of a
 * second. A system emits until its duration ends or it is stopped, and stays alive until its last
 * particles have used up their lifetime. The first test takes one system through a table of stops
 * and clears; the second checks how play, stop and the alive state pass between a parent and its
 * child.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene3d/ParticleSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {};

TEST_F(ParticleSystemTest, AliveUntilEmissionEndPlusLifetime) {
    enum class Action { None, StopAt, StopAndClearAt, ClearAfterEnd };
    struct Case {
        std::string name;
        bool loop;
        Action action;
        int actionFrame;
        // Counted from 1, the last frame in which IsAlive was still true after the action. The
        // particles emitted last live 30 frames more: a one shot gives 60 + 30 - 1 = 89, a stop at
        // 18 gives 18 + 30 - 1 = 47.
        int lastAliveFrame;  // -1: still alive at the end of the run
    };
    // Duration 1 s (60 frames), lifetime 0.5 s (30 frames).
    std::vector<Case> cases = {
        {"one shot lives duration plus lifetime", false, Action::None, 0, 89},
        {"stopped early lives one lifetime more", false, Action::StopAt, 18, 47},
        {"stop and clear dies at once", false, Action::StopAndClearAt, 18, 17},
        {"clear after emission ended", false, Action::ClearAfterEnd, 70, 69},
        {"looping never ends on its own", true, Action::None, 0, -1},
        {"looping stopped lives one lifetime more", true, Action::StopAt, 150, 179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        GameObject* g = GameObject::Create("smoke");
        auto* p = g->AddComponent<ParticleSystem>();
        ASSERT_TRUE(p->SetDuration(1.0f));
        ASSERT_TRUE(p->SetStartLifetime(0.5f));
        p->SetLoop(c.loop);
        EXPECT_FALSE(p->IsPlaying()) << "play-on-awake waits for the first frame, so settings apply";
        int lastAlive = -1;
        for (int frame = 1; frame <= 200; ++frame) {
            Step();
            if (frame == 1) {
                EXPECT_TRUE(p->IsPlaying()) << "playing from the first frame";
            }
            // The action falls between the step and the alive check of the same frame, so a clear
            // at frame 18 leaves 17 as the last alive frame. Action::None has frame 0, which the
            // loop never reaches.
            if (frame == c.actionFrame) {
                if (c.action == Action::StopAt) p->Stop();
                if (c.action == Action::StopAndClearAt)
                    p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
                if (c.action == Action::ClearAfterEnd) {
                    // Emission ended at 60 but particles would last to 89, so at frame 70 it is
                    // Clear alone that ends the system.
                    EXPECT_FALSE(p->IsEmitting());
                    p->Clear();
                }
            }
            if (p->IsAlive()) lastAlive = frame;
        }
        if (c.lastAliveFrame < 0) {
            EXPECT_TRUE(p->IsAlive());
            EXPECT_TRUE(p->IsEmitting());
        } else {
            EXPECT_NEAR(lastAlive, c.lastAliveFrame, 1);
            EXPECT_FALSE(p->IsPlaying());
        }
    }
}

TEST_F(ParticleSystemTest, ChildrenFollowAndPlayRestarts) {
    GameObject* eff = GameObject::Create("qiqi_e");
    auto* burst = eff->AddComponent<ParticleSystem>();
    burst->SetPlayOnAwake(false);
    GameObject* child = GameObject::Create("Particle System", eff);
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->SetPlayOnAwake(false);
    for (auto* p : {burst, sparks}) {
        p->SetLoop(false);
        p->SetDuration(0.5f);
        p->SetStartLifetime(1.0f);
    }
    EXPECT_FALSE(burst->IsAlive());
    burst->Play();
    EXPECT_TRUE(sparks->IsPlaying()) << "play reaches the children";
    Step(20);
    burst->Stop(false);
    EXPECT_FALSE(burst->IsEmitting());
    EXPECT_TRUE(sparks->IsEmitting()) << "without children only the system itself stops";
    // Frame 60: the child's half second of emission ran out at 30 by itself, untouched by the
    // parent's stop.
    Step(40);
    EXPECT_FALSE(sparks->IsEmitting());
    EXPECT_TRUE(burst->IsAlive(true));
    // Frame 85: the parent's particles (stopped at 20, lifetime 60 frames) are gone, the child's
    // (emission ended at 30) live to 90.
    Step(25);
    EXPECT_FALSE(burst->IsAlive(false));
    EXPECT_TRUE(burst->IsAlive(true)) << "a child's particles keep the effect alive";
    Step(10);
    EXPECT_FALSE(burst->IsAlive(true));

    burst->Play();
    Step(10);
    EXPECT_NEAR(burst->Time(), 10.0f / 60.0f, 1e-4f) << "a finished system starts over";
    EXPECT_FALSE(burst->SetDuration(-1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem"));
}

}  // namespace
