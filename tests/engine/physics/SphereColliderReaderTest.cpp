/*
 * Checks that a sphere collider described in prefab JSON gets the written fields, keeps defaults
 * for the others and refuses bad values with a logged reason. Each test passes component text to
 * the fixture, which wraps it in a one-object prefab, parses it and instantiates it. One test then
 * steps the engine to show that a flag read from JSON changes how a moving trigger is detected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SphereColliderReaderTest : public testing_support::EngineTest {
protected:
    // Takes the inside of the "components" array as raw JSON. A parse failure is only a non-fatal
    // check here and yields null, so callers must test the result before using it.
    GameObject* Build(const std::string& components) {
        std::string error;
        auto templ = Prefab::Parse(R"({"name": "arrow_1", "components": [)" + components + "]}", error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate() : nullptr;
    }
};

// Counts how often something enters a trigger on the same object; leaving is ignored.
class Entries : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override {}
    int count = 0;
};

class Flies : public Component {
public:
    // Moves the transform directly by a fixed step per update, without a Rigidbody, so nothing but
    // the mover flag can ask for a swept test.
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + Vector3{0, 0, 0.33f}); }
};

TEST_F(SphereColliderReaderTest, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    GameObject* full =
        Build(R"({"type": "SphereCollider", "radius": 0.05, "center": [0, 0, 0.6], "isTrigger": true,)"
              R"( "triggerMover": true})");
    ASSERT_NE(full, nullptr);
    auto* ball = full->GetComponent<SphereCollider>();
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->Radius(), 0.05f);
    EXPECT_EQ(ball->Center(), (Vector3{0, 0, 0.6f}));
    EXPECT_TRUE(ball->IsTrigger());
    EXPECT_TRUE(ball->TriggerMover());

    GameObject* plain = Build(R"({"type": "SphereCollider"})");
    ASSERT_NE(plain, nullptr);
    auto* solid = plain->GetComponent<SphereCollider>();
    ASSERT_NE(solid, nullptr);
    // These are the collider's own defaults, so the reader must not overwrite fields that the JSON
    // leaves out.
    EXPECT_FLOAT_EQ(solid->Radius(), 0.5f);
    EXPECT_EQ(solid->Center(), Vector3::zero());
    EXPECT_FALSE(solid->IsTrigger());
    EXPECT_FALSE(solid->TriggerMover());
}

// The read mover flag is what makes a script-moved ball report crossing a thin trigger face.
TEST_F(SphereColliderReaderTest, AReadTriggerMoverSweepsThroughAThinFace) {
    for (bool mover : {true, false}) {
        SCOPED_TRACE(mover ? "mover" : "not a mover");
        World::Instance().Reset();
        GameObject* face = GameObject::Create("face");
        face->GetTransform().SetPosition({0, 0, 10});
        face->AddComponent<DiscCollider>()->SetIsTrigger(true);
        auto* entries = face->AddComponent<Entries>();
        GameObject* arrow = Build(R"({"type": "SphereCollider", "radius": 0.01, "center": [0, 0, 0.6],)"
                                  R"( "triggerMover": )" +
                                  std::string(mover ? "true" : "false") + "}");
        ASSERT_NE(arrow, nullptr);
        // The centre offset of 0.6 puts the ball at z = 0.65. It is at 9.89 after 28 steps and at
        // 10.22 after 29, so with radius 0.01 it never rests against the thin disc at 10. Only a
        // sweep between frames can notice the crossing; changing the start, step or offset may
        // lose this.
        arrow->GetTransform().SetPosition({0, 0, 0.05f});
        arrow->AddComponent<Flies>();
        // 60 steps carry the ball well past the face, so a count of 1 also shows that one crossing
        // is reported once.
        Step(60);
        EXPECT_EQ(entries->count, mover ? 1 : 0);
    }
}

TEST_F(SphereColliderReaderTest, BadFieldsAreRefusedWithAReason) {
    struct Case {
        const char* fields;
        const char* reason;
    };
    const Case cases[] = {
        {R"("radius": -1)", "SphereCollider refused: sphere: the radius must be finite and 0 or more"},
        {R"("radius": "big")", "SphereCollider refused: \"radius\" must be"},
        {R"("center": [0, 1])", "SphereCollider refused: \"center\" must be"},
        {R"("isTrigger": 1)", "SphereCollider refused: \"isTrigger\" must be"},
        {R"("triggerMover": "yes")", "SphereCollider refused: \"triggerMover\" must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Drops the messages of earlier rows, so each row must produce its own reason.
        log.Clear();
        GameObject* built = Build(std::string(R"({"type": "SphereCollider", )") + c.fields + "}");
        // A refused component does not stop the object from being built, so the failure is visible
        // only in the log.
        ASSERT_NE(built, nullptr) << "the rest of the tree still builds";
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.reason;
    }
}

}  // namespace
