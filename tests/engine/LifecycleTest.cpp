/*
 * Pins down when the engine calls component hooks and when objects really go away. Recording
 * components append tagged names to one shared list, and the tests compare that list after
 * creating, stepping, disabling or destroying things. The list is global and is emptied before
 * each test, and often again within a test to leave set-up events out of the comparison. Other
 * tests cover handles, templates built as whole trees, and messages sent to operations by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Shared by the recording components of all tests here, so one list shows the order across
// components and not just within one.
std::vector<std::string> events;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* what) { events.push_back(tag_ + "." + what); }
    std::string tag_;
};

// Adds a Recorder to its own object during its first Update.
class Spawner : public Component {
public:
    // The flag limits this to one recorder however many frames run.
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            GetGameObject()->AddComponent<Recorder>("late");
        }
    }

private:
    bool spawned_ = false;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The list outlives a single test, so without the clear the events of the previous test would
    // show up in the first comparison.
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Recorder>();
    // Both hooks have already run when AddComponent returns; Start waits for the first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                                "r.Update", "r.LateUpdate"}));
    events.clear();
    // Destroy only marks the object, which therefore gets one more full Update and LateUpdate
    // before OnDisable and OnDestroy close the frame.
    Destroy(o);
    EXPECT_TRUE(events.empty()) << "destroy waits for the end of the frame";
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Spawner>();
    Step();  // Spawner's first Update adds the recorder
    // Adding runs Awake and OnEnable on the spot, even in the middle of a frame, but the newcomer
    // takes no part in the frame already under way, not even in its LateUpdate.
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child's own flag stays on; it is inactive only through its parent. That is why switching
    // the parent on is enough to run the deferred Awake.
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(events.back(), "r.OnDisable");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable already ran when the component was added, so disabling it yields
    // OnDisable. Start has not run yet and stays owed until the component is enabled again.
    r->SetEnabled(false);
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    events.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesKnowWhenTargetIsGoneAtEndOfFrame) {
    GameObject* o = GameObject::Create("o");
    GameObject* child = GameObject::Create("child", o);
    auto* r = child->AddComponent<Recorder>();
    // The child is not destroyed by name: its handle and that of its component must go dead
    // because the parent is destroyed.
    Handle<GameObject> ho(o), hc(child);
    Handle<Recorder> hr(r);
    Destroy(o);
    EXPECT_TRUE(ho && hc && hr) << "still there until the frame ends";
    EXPECT_TRUE(o->PendingDestroy());
    Step();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(World::Instance().ObjectCount(), 0u);
}

using LifecycleDeathTest = LifecycleTest;

// A dead handle's `->` or `*` stops the program naming the handle's type rather than handing out null.
TEST_F(LifecycleDeathTest, DereferencingADeadHandleStopsNamingItsType) {
#if ENGINE_HANDLE_CHECKS
    // In this style the child process starts the test program afresh and runs this test again up
    // to the death statement, so the set-up above each one must be repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* o = GameObject::Create("o");
    Handle<Recorder> hr(o->AddComponent<Recorder>());
    Handle<GameObject> ho(o);
    // Destroys at once, without a frame, so the handles are dead on the next line.
    World::Instance().DestroyImmediate(o);
    ASSERT_FALSE(hr);
    EXPECT_DEATH(hr->GetGameObject(), "Dead handle dereferenced.*Recorder");
    EXPECT_DEATH((*ho).Name(), "Dead handle dereferenced.*GameObject");
    EXPECT_EQ(hr.Get(), nullptr) << "Get stays the checked way to ask";
#else
    GTEST_SKIP() << "handle checks are compiled only into debug and sanitizer builds";
#endif
}

TEST_F(LifecycleTest, DestroyComponentKeepsObjectAndDelayedDestroyWaitsGameTime) {
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    // Taken before the destroy, since the raw pointer must not be used once the component is gone.
    Handle<Recorder> hr(r);
    Destroy(r);
    Step();
    EXPECT_FALSE(hr);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->ComponentCount(), 1u) << "only the transform is left";

    Handle<GameObject> ho(o);
    Destroy(o, 0.5f);
    // 29 frames of 1/60 s fall short of the 0.5 s delay. Two more make 31 / 60 = 0.517 s, past it,
    // and keep the test clear of rounding at exactly 30 frames.
    Step(29);  // 0.483 s
    EXPECT_TRUE(ho);
    Step(2);
    EXPECT_FALSE(ho);
}

TEST_F(LifecycleTest, DestroyChildrenRemovesEveryChildOnly) {
    GameObject* o = GameObject::Create("o");
    for (int i = 0; i < 3; ++i) GameObject::Create("c" + std::to_string(i), o);
    World::Instance().DestroyChildren(o);
    // As with Destroy, the children are checked only after a frame has ended.
    Step();
    EXPECT_EQ(o->ChildCount(), 0u);
    EXPECT_EQ(GameObject::Find("o"), o);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    // Drops the Awake and OnEnable of both recorders and the OnDisable of b, leaving only what the
    // pause calls add.
    events.clear();
    World::Instance().SetApplicationPaused(true);
    World::Instance().SetApplicationPaused(false);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

// Classes with only some of the hooks: the frame calls each only the per-frame hooks its class has.
class StartOnly : public Component {
public:
    void Start() override { events.push_back("s.Start"); }
    void OnApplicationPause(bool) override { events.push_back("s.Pause"); }
};
class LateOnly : public Component {
public:
    void LateUpdate() override { events.push_back("l.LateUpdate"); }
};
// Overrides no hook itself. Its per-frame calls must be found through the base class, so a check
// that looks only at what a class declares directly would miss them.
class InheritsUpdate : public Recorder {
public:
    InheritsUpdate() : Recorder("i") {}
};

TEST_F(LifecycleTest, EachComponentGetsTheHooksItsClassHasInCreationOrder) {
    GameObject* o = GameObject::Create("o");
    o->AddComponent<StartOnly>();
    o->AddComponent<LateOnly>();
    // Sits between other components so that removing it shows the remaining ones keep their
    // creation order.
    auto* gone = o->AddComponent<Recorder>("gone");
    o->AddComponent<InheritsUpdate>();
    o->AddComponent<Recorder>("r");
    Step();
    EXPECT_NE(std::find(events.begin(), events.end(), "s.Start"), events.end())
        << "a class without Update starts";
    Destroy(gone);
    Step();
    // Clears after the frame that ended with the removal, so the next frame is seen with the
    // reduced set alone.
    events.clear();
    Step();
    // All Update calls come before the first LateUpdate, and creation order holds within each
    // group: LateOnly was added before InheritsUpdate, so l precedes i.
    EXPECT_EQ(events, (std::vector<std::string>{"i.Update", "r.Update", "l.LateUpdate", "i.LateUpdate",
                                                "r.LateUpdate"}));
    events.clear();
    World::Instance().SetApplicationPaused(true);
    EXPECT_EQ(events, (std::vector<std::string>{"s.Pause", "i.Pause", "r.Pause"}))
        << "application events reach components that have no per-frame hook";
}

class TreeReader : public Component {
public:
    // Looks for a grandchild by path during Awake, so the result tells whether the tree was
    // already complete at that moment.
    void Awake() override { sawChild = GetGameObject()->FindChild("deep/leaf") != nullptr; }
    bool sawChild = false;
};

TEST_F(LifecycleTest, TemplateComponentsAwakeAfterWholeTreeIsBuilt) {
    Template t("Window", [](GameObject& root) {
        root.GetTransform().SetLocalPosition({1, 2, 3});
        // Added before the children exist on purpose: if Awake ran right here, as it does for an
        // ordinary active object, sawChild would stay false.
        root.AddComponent<TreeReader>();
        GameObject* deep = GameObject::Create("deep", &root);
        GameObject::Create("leaf", deep);
    });
    GameObject* parent = GameObject::Create("parent");
    // Moves the parent off the origin so the two ways of attaching differ: keeping the world
    // position would turn local x into 1 - 10 = -9, while keeping the local pose leaves it at 1.
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* made = t.Instantiate(parent);
    ASSERT_NE(made->GetComponent<TreeReader>(), nullptr);
    EXPECT_TRUE(made->GetComponent<TreeReader>()->sawChild);
    EXPECT_EQ(made->Parent(), parent);
    EXPECT_EQ(made->GetTransform().LocalPosition(), (Vector3{1, 2, 3})) << "stored local pose kept";
}

}  // namespace

namespace {

class Bridge : public Component {
public:
    Bridge() {
        // The callback captures this, so it is valid only as long as the component lives.
        BindOperation("OnPaySuccess", [this](const std::string& arg) { got.push_back(arg); });
    }
    std::vector<std::string> got;
};

TEST_F(LifecycleTest, SendMessageCallsBoundOperationsByName) {
    GameObject* o = GameObject::Create("sdkmanager");
    auto* a = o->AddComponent<Bridge>();
    auto* b = o->AddComponent<Bridge>();
    // The result is the number of components that received the message: two here, then one after b
    // is disabled, so disabled components are skipped.
    EXPECT_EQ(o->SendMessage("OnPaySuccess", "sku_1"), 2);
    b->SetEnabled(false);
    EXPECT_EQ(o->SendMessage("OnPaySuccess", "sku_2"), 1);
    EXPECT_EQ(a->got, (std::vector<std::string>{"sku_1", "sku_2"}));
    // With no component bound to the name the count is 0 and, with true as the last argument, an
    // error is logged.
    EXPECT_EQ(o->SendMessage("Missing", "", true), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Missing has no receiver"));
}

}  // namespace
