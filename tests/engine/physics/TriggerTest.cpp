/*
 * Drives the physics world frame by frame and checks which trigger entries and exits reach the
 * listeners, and in which frame. A test builds objects with colliders, moves them by script, body
 * velocity or a direct position change, and calls Step, during which events are delivered to
 * Recorder components that the test then reads. World and PhysicsWorld are shared singletons, so
 * state has to be cleared between scenarios. The last test leaves events aside and checks how a
 * collider finds the rigidbody it belongs to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TriggerTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, then the physics singleton is emptied, so that pairs left by an
    // earlier test cannot produce events in this one.
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsWorld::Instance().Reset();
    }
};

// Records every event with the frame it arrived in.
class Recorder : public Component, public TriggerListener {
public:
    struct Event {
        bool enter;
        // Held as a string of its own, so an event can still be read after the other collider's
        // object is destroyed.
        std::string other;
        long long frame;
    };
    void OnTriggerEnter(Collider& other) override {
        events.push_back({true, other.Name(), Time::FrameCount()});
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back({false, other.Name(), Time::FrameCount()});
    }
    // Count(true) gives the entries and Count(false) the exits.
    int Count(bool enter) const {
        int n = 0;
        for (auto& e : events) n += e.enter == enter ? 1 : 0;
        return n;
    }
    std::vector<Event> events;
};

// Moves its object a fixed step along +Z every Update, as the game's arrow does.
class Stepper : public Component {
public:
    explicit Stepper(Vector3 step) : step_(step) {}
    // The step is not scaled by the frame time, so its length is units per frame whatever the
    // clock does.
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + step_); }

private:
    Vector3 step_;
};

// The three ways an arrow can fly: moved by script with only the trigger mover flag and no body,
// moved by script with a kinematic body, or carried by the physics step from its velocity.
enum class Mover { ScriptFlag, KinematicBodyScript, BodyVelocity };

struct SweepCase {
    std::string name;
    Mover mover;
    bool arrowIsTrigger;  // else the disc is the trigger
    // The disc's radius is 0.5 and the head reaches 0.005 to each side, so a line at 0.45 still
    // meets the disc, while one at 0.6 leaves a gap of 0.095.
    float sideOffset;     // x of the arrow's line
    int expectedEnters;
};

TEST_F(TriggerTest, FastArrowThroughThinDiscEntersOnceThenExits) {
    const float kStep = 0.33f;  // units a frame
    std::vector<SweepCase> cases = {
        {"script-moved trigger mover through a trigger disc", Mover::ScriptFlag, false, 0.0f, 1},
        {"kinematic body moved by script", Mover::KinematicBodyScript, false, 0.0f, 1},
        {"body flown by its velocity", Mover::BodyVelocity, false, 0.0f, 1},
        {"trigger arrow through a solid disc", Mover::ScriptFlag, true, 0.0f, 1},
        {"line near the rim still crosses", Mover::BodyVelocity, false, 0.45f, 1},
        {"line beside the disc never touches", Mover::ScriptFlag, false, 0.6f, 0},
    };
    // SetUp runs once for the whole table, so each case empties both singletons itself; otherwise
    // the target and arrow of the case before would still be there to meet.
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        PhysicsWorld::Instance().Reset();

        GameObject* target = GameObject::Create("target");
        target->GetTransform().SetPosition({0, 0, 10});
        auto* disc = target->AddComponent<DiscCollider>();  // radius 0.5, 0.02 thick along z
        // The head below gets the opposite value, so each case pairs one trigger with one solid
        // collider.
        disc->SetIsTrigger(!c.arrowIsTrigger);
        auto* targetLog = target->AddComponent<Recorder>();

        GameObject* arrow = GameObject::Create("arrow_1");
        // Frame positions 0.05 + 0.33 k: 9.95 then 10.28, never inside 9.99..10.01.
        arrow->GetTransform().SetPosition({c.sideOffset, 0, 0.05f});
        auto* head = arrow->AddComponent<BoxCollider>();
        head->SetSize({0.01f, 0.01f, 0.01f});
        head->SetIsTrigger(c.arrowIsTrigger);
        auto* arrowLog = arrow->AddComponent<Recorder>();
        switch (c.mover) {
            case Mover::ScriptFlag:
                // Without a body, this flag is what makes the head count as moving; a pair in
                // which neither side moves gives no events.
                head->SetTriggerMover(true);
                arrow->AddComponent<Stepper>(Vector3{0, 0, kStep});
                break;
            case Mover::KinematicBodyScript:
                arrow->AddComponent<Rigidbody>()->SetIsKinematic(true);
                arrow->AddComponent<Stepper>(Vector3{0, 0, kStep});
                break;
            case Mover::BodyVelocity: {
                auto* body = arrow->AddComponent<Rigidbody>();
                body->SetUseGravity(false);
                // Velocity is per second: 0.33 * 60 = 19.8 units a second, which is again 0.33 a
                // frame at 60 frames a second, so all three movers share the same frame positions.
                body->SetVelocity({0, 0, kStep * 60.0f});
                break;
            }
        }

        long long crossingFrame = -1;
        // Sixty steps carry the arrow from 0.05 to 0.05 + 60 * 0.33 = 19.85, well beyond the disc
        // at 10, so the exit also falls within the run.
        for (int frame = 0; frame < 60; ++frame) {
            float before = arrow->GetTransform().Position().z;
            Step();
            float after = arrow->GetTransform().Position().z;
            // True for one step, the 31st, which goes from 9.95 to 10.28. The frame count is read
            // right after that step, to be compared with the count the Recorder read during
            // delivery.
            if (before < 10.0f && after >= 10.0f) crossingFrame = Time::FrameCount();
        }
        ASSERT_GT(crossingFrame, 0) << "the arrow must pass the disc's plane in the run";
        EXPECT_EQ(targetLog->Count(true), c.expectedEnters);
        EXPECT_EQ(arrowLog->Count(true), c.expectedEnters) << "both sides hear the entry";
        EXPECT_EQ(targetLog->Count(false), c.expectedEnters);
        EXPECT_EQ(arrowLog->Count(false), c.expectedEnters);
        // A miss leaves both logs empty, so the indexed checks below must not run for it.
        if (c.expectedEnters == 0) continue;
        ASSERT_EQ(targetLog->events.size(), 2u);
        EXPECT_TRUE(targetLog->events[0].enter);
        EXPECT_EQ(targetLog->events[0].other, "arrow_1");
        EXPECT_EQ(targetLog->events[0].frame, crossingFrame) << "entry in the frame the arrow crossed";
        // The entry comes from the sweep between 9.95 and 10.28. The next one runs from 10.28 to
        // 10.61, wholly past the disc, so the contact is over one frame later.
        EXPECT_EQ(targetLog->events[1].frame, crossingFrame + 1) << "exit the frame after";
        EXPECT_EQ(arrowLog->events[0].other, "target");
    }
}

TEST_F(TriggerTest, StayingInsideFiresNoMoreEntriesAndDisablingExits) {
    GameObject* balloon = GameObject::Create("balloon");
    auto* capsule = balloon->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    auto* balloonLog = balloon->AddComponent<Recorder>();

    GameObject* arrow = GameObject::Create("arrow");
    arrow->GetTransform().SetPosition({0, 0, -3});
    auto* head = arrow->AddComponent<SphereCollider>();
    head->SetRadius(0.05f);
    head->SetTriggerMover(true);

    // A first step with the arrow well outside shows that the entry counted below comes from the
    // move and not from creation.
    Step();
    EXPECT_TRUE(balloonLog->events.empty());
    arrow->GetTransform().SetPosition({0, 0.2f, 0});
    // Five frames at rest: an event for each frame of overlap would make the count 5 instead of 1.
    Step(5);
    EXPECT_EQ(balloonLog->Count(true), 1) << "resting inside is one entry";
    EXPECT_TRUE(PhysicsWorld::Instance().AreTouching(*capsule, *head));

    head->SetEnabled(false);
    Step();
    EXPECT_EQ(balloonLog->Count(false), 1) << "a collider switched off leaves";
    // The arrow has not moved since it was switched off, so this entry comes from the enabled
    // state alone.
    head->SetEnabled(true);
    Step();
    EXPECT_EQ(balloonLog->Count(true), 2) << "switched on again inside, it enters again";

    // The head was never a trigger, so clearing the capsule's flag leaves the pair without one,
    // and the running contact ends with an exit.
    capsule->SetIsTrigger(false);
    Step();
    EXPECT_EQ(balloonLog->Count(false), 2) << "two solid colliders make no trigger pair";
}

TEST_F(TriggerTest, StaticPairsAndOneBodysOwnPartsNeverTrigger) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* aLog = a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<SphereCollider>();
    // Both spheres sit at the same default position and one is a trigger, so they do overlap; with
    // no body and no trigger mover on either side, the pair is still ignored.
    Step(2);
    EXPECT_TRUE(aLog->events.empty()) << "neither side moves: no events";

    GameObject* body = GameObject::Create("body");
    // Far from a and b, so that the body's own two colliders are the only ones that could meet
    // here.
    body->GetTransform().SetPosition({20, 0, 0});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<SphereCollider>();
    GameObject* part = GameObject::Create("part", body);
    part->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* partLog = part->AddComponent<Recorder>();
    auto* bodyLog = body->AddComponent<Recorder>();
    Step(2);
    EXPECT_TRUE(partLog->events.empty()) << "colliders of one body do not trigger each other";

    // The part moves along as a child, which gives three pairs with a trigger in them: part with
    // a, part with b, and body with a. Body with b is solid against solid and does not count. So
    // the part hears 2, the body's object 1 + 2 = 3, and a hears 2.
    body->GetTransform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(partLog->Count(true), 2) << "the body's trigger part overlaps both a and b";
    EXPECT_EQ(bodyLog->Count(true), 3)
        << "the body's object hears its own trigger pair with a and its part's two pairs";
    EXPECT_EQ(aLog->Count(true), 2);
}

TEST_F(TriggerTest, ResetSweepSkipsATeleportAndDestroyedPartnersDropQuietly) {
    GameObject* target = GameObject::Create("target");
    target->GetTransform().SetPosition({0, 0, 10});
    target->AddComponent<DiscCollider>()->SetIsTrigger(true);
    auto* targetLog = target->AddComponent<Recorder>();

    GameObject* arrow = GameObject::Create("arrow");
    arrow->GetTransform().SetPosition({0, 0, 0});
    auto* head = arrow->AddComponent<SphereCollider>();
    head->SetRadius(0.01f);
    head->SetTriggerMover(true);
    // Gives the head a frame at z = 0, the place a sweep to its next position would start from.
    Step();

    // Parked far behind the target, as a pool does: no sweep across the range.
    arrow->GetTransform().SetPosition({0, 0, 20});
    // Comes after the new position and before the step. Without it the step would sweep from 0 to
    // 20 and hit the disc at 10.
    head->ResetSweep();
    Step();
    EXPECT_TRUE(targetLog->events.empty());

    // Moved into the disc, then destroyed while inside: no exit for a partner that is gone.
    arrow->GetTransform().SetPosition({0, 0, 10});
    head->ResetSweep();
    Step();
    EXPECT_EQ(targetLog->Count(true), 1);
    Destroy(arrow);
    Step(2);
    EXPECT_EQ(targetLog->Count(false), 0);
    // Dropping the exit is not enough: the pair must also leave the physics world's own list.
    EXPECT_EQ(PhysicsWorld::Instance().TriggerPairCount(), 0u);
}

// A listener that destroys its own object on entry, as a popped balloon does.
class PopOnEnter : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider&) override {
        ++pops;
        Destroy(GetGameObject());
    }
    // Static because each listener is destroyed along with its balloon, while the count must
    // outlive them. It also outlives a test, so the test sets it to zero first.
    static inline int pops = 0;
};

TEST_F(TriggerTest, ListenerMayDestroyDuringDelivery) {
    PopOnEnter::pops = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* balloon = GameObject::Create("balloon");
        // The balloons stand at z = 2, 3 and 4, all within the arrow's first 10 units, so entries
        // for the later ones are still to be delivered when the first balloon destroys itself.
        balloon->GetTransform().SetPosition({0, 0, 2.0f + i});
        balloon->AddComponent<SphereCollider>()->SetIsTrigger(true);
        balloon->AddComponent<PopOnEnter>();
    }
    GameObject* arrow = GameObject::Create("arrow");
    auto* head = arrow->AddComponent<SphereCollider>();
    head->SetRadius(0.01f);
    auto* body = arrow->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 600});  // 10 units in one frame: every balloon in one sweep
    Step(3);
    EXPECT_EQ(PopOnEnter::pops, 3);
    EXPECT_EQ(GameObject::Find("balloon"), nullptr);
}

}  // namespace

namespace {

// The rigidbody a collider answers is cached between hierarchy changes; each change below must be seen.
TEST_F(TriggerTest, TheAttachedRigidbodyFollowsReparentingAndBodiesComingAndGoing) {
    GameObject* bodyA = GameObject::Create("a");
    Rigidbody* a = bodyA->AddComponent<Rigidbody>();
    GameObject* plain = GameObject::Create("plain");
    // The object "mid" has no body, so the search has to climb past it to reach the one on "a".
    GameObject* part = GameObject::Create("part", GameObject::Create("mid", bodyA));
    auto* collider = part->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->AttachedRigidbody(), a);
    EXPECT_EQ(collider->AttachedRigidbody(), a) << "asked again, unchanged";

    part->SetParent(plain);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "moved out from under the body";
    Rigidbody* p = plain->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->AttachedRigidbody(), p) << "a body added above";
    Rigidbody* own = part->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->AttachedRigidbody(), own) << "the nearest body wins";
    // The component is still in place until the Step below; being marked is enough to make the
    // search pass over it.
    Destroy(own);
    EXPECT_EQ(collider->AttachedRigidbody(), p) << "a body marked for destruction no longer counts";
    Step();
    // No frame passes between this removal and the next query, so the cached answer has to be
    // dropped at once.
    World::Instance().DestroyImmediate(p);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr) << "the body destroyed";
    part->SetParent(bodyA->FindChild("mid"));
    EXPECT_EQ(collider->AttachedRigidbody(), a) << "back under the first body";
}

}  // namespace
