/*
 * Checks a singleton component that makes its own game object on first use, keeps it across a
 * scene change and has a duplicate remove the object it sits on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/shell/scenes/BaseAllSceneSingleton.h"
#include "tests/support/GameTest.h"

namespace {

class Probe : public game::BaseAllSceneSingleton<Probe> {};

class BaseAllSceneSingletonTest : public testing_support::GameTest {};

TEST_F(BaseAllSceneSingletonTest, FirstUseMakesAHiddenPersistentCarrier) {
    Probe* p = Probe::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Probe::GetInstance(), p);
    engine::GameObject* carrier = p->GetGameObject();
    EXPECT_EQ(carrier->Name(), "Probe");
    EXPECT_TRUE(carrier->HiddenInHierarchy());
    EXPECT_TRUE(carrier->Persistent());

    engine::World::Instance().RegisterScene("next", [] {});
    engine::World::Instance().LoadScene("next");
    EXPECT_EQ(Probe::GetInstance(), p) << "survives a scene change";
}

TEST_F(BaseAllSceneSingletonTest, ASecondComponentTakesItsOwnObjectOut) {
    Probe* first = Probe::GetInstance();
    engine::GameObject* other = engine::GameObject::Create("other");
    engine::Handle<engine::GameObject> otherHandle(other);
    other->AddComponent<Probe>();
    // The duplicate switches its object off inside AddComponent, but the object still exists until
    // a frame has run. The handle then reads false, while the first instance keeps its place.
    EXPECT_FALSE(other->ActiveSelf());
    Step();
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(Probe::GetInstance(), first);
}

}  // namespace
