#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class BoxColliderReaderTest : public testing_support::EngineTest {
protected:
    GameObject* Build(const std::string& fields) {
        std::string error;
        auto templ = Prefab::Parse(
            R"({"name": "tree", "components": [{"type": "BoxCollider")" + fields + "}]}", error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate() : nullptr;
    }
};

TEST_F(BoxColliderReaderTest, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    GameObject* full =
        Build(R"(, "size": [2, 4, 2], "center": [0, 2, 0], "isTrigger": true, "triggerMover": true)");
    ASSERT_NE(full, nullptr);
    auto* box = full->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vector3{2, 4, 2}));
    EXPECT_EQ(box->Center(), (Vector3{0, 2, 0}));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_TRUE(box->TriggerMover());

    auto* plain = Build("")->GetComponent<BoxCollider>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Size(), Vector3::one());
    EXPECT_FALSE(plain->IsTrigger());
}

TEST_F(BoxColliderReaderTest, ANegativeSideIsRefusedWithAReason) {
    Build(R"(, "size": [1, -1, 1])");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "box: every side must be finite and 0 or more"));
}

}  // namespace
