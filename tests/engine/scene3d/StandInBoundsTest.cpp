/*
 * Checks StandInBounds, which gives the box around an object's drawn shapes as seen in another
 * transform's space. The fixture's helper builds objects with a named mesh; the test hangs a small
 * model under a moved and turned holder, then measures the same model in the holder's space and in
 * the world's.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/scene3d/StandInParts.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class StandInBoundsTest : public testing_support::EngineTest {
protected:
    static GameObject* Drawn(const char* name, const char* mesh, GameObject* parent) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->AddComponent<MeshRenderer>()->SetMeshName(mesh);
        return o;
    }
};

// The box holds every drawn shape of the object and of its active children, in the space asked for, and
// nothing of a child switched off or a renderer disabled.
TEST_F(StandInBoundsTest, TheBoxHoldsTheDrawnShapesInTheSpaceAsked) {
    // A cube of width 2 centred on x 1 reaches from 1 - 1 = 0 to 1 + 1 = 2.
    ASSERT_EQ(MeshStandIns::LoadTableText(R"({
        "bar": [{"parts": [{"shape": "cube", "position": [1, 0, 0], "scale": [2, 1, 1]}]}]
    })"),
              "");
    GameObject* holder = GameObject::Create("holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    holder->GetTransform().SetLocalEulerAngles({0, 0, 90});
    GameObject* model = Drawn("model", "bar", nullptr);
    model->GetTransform().SetParent(&holder->GetTransform(), false);
    model->GetTransform().SetLocalPosition({0, 0, 5});
    GameObject* ball = Drawn("ball", "sphere", model);
    ball->GetTransform().SetLocalPosition({0, 3, 0});
    Drawn("off", "cube", model)->SetActive(false);
    GameObject* disabled = Drawn("disabled", "cube", model);
    // Far out on purpose: if the disabled renderer counted, min.x would be about -50.5 instead of
    // -0.5.
    disabled->GetTransform().SetLocalPosition({-50, 0, 0});
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    Drawn("unknown", "no_such_mesh", model);

    // In the holder's own space its position and turn drop out, so only the model's local offset
    // of z 5 remains.
    const std::optional<Box> box = StandInBounds(*model, holder->GetTransform());
    ASSERT_TRUE(box);
    // The bar spans x 0..2 and y -0.5..0.5 in the model, the ball x -0.5..0.5 and y 2.5..3.5.
    EXPECT_NEAR(box->min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(box->max.x, 2, 1e-4f);
    EXPECT_NEAR(box->min.y, -0.5f, 1e-4f);
    EXPECT_NEAR(box->max.y, 3.5f, 1e-4f);
    EXPECT_NEAR(box->Center().z, 5, 1e-4f);

    // The fresh object sits unturned at the origin, so its space is the world's. The holder's 90
    // degrees about z and its x of 10 take a model point (x, y) to (10 - y, x): y 3.5 gives min.x
    // 6.5, and x 2 gives max.y 2.
    const std::optional<Box> inWorld = StandInBounds(*model, GameObject::Create("world")->GetTransform());
    ASSERT_TRUE(inWorld);
    EXPECT_NEAR(inWorld->min.x, 10 - 3.5f, 1e-4f) << "the holder's turn: the model's y is the world's -x";
    EXPECT_NEAR(inWorld->max.y, 2, 1e-4f);

    EXPECT_FALSE(StandInBounds(*GameObject::Create("empty"), holder->GetTransform()));
}

}  // namespace
