/*
 * Covers loading scenes, loading assets and handing work to the main thread, driven frame by frame
 * with Step(). A scene is a registered callback that builds objects; loading it again removes the
 * objects not marked persistent and runs the callback anew. Asset requests complete in a later
 * frame unless the path is cached. Work posted from other threads waits in a queue until a frame
 * on the main thread drains it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::EngineTest {};

TEST_F(SceneTest, PersistentObjectsSurviveSceneLoad) {
    int builds = 0;
    World::Instance().RegisterScene("main", [&] {
        ++builds;
        GameObject::Create("sceneObject");
    });
    ASSERT_TRUE(World::Instance().LoadScene("main"));
    GameObject* carrier = GameObject::Create("SoundManager");
    carrier->SetHiddenInHierarchy(true);
    GameObject::Create("child", carrier)->SetPersistent(true);  // marks the root
    // Follows the object and not its name: after the reload it must turn false although a new
    // "sceneObject" is there.
    Handle<GameObject> first(GameObject::Find("sceneObject"));

    // Asks for the load from inside a frame. done keeps the answer of LoadScene, so an accepted
    // request is not repeated in a later Update.
    struct Loader : Component {
        void Update() override {
            if (!done) done = World::Instance().LoadScene("main");
        }
        bool done = false;
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    Step();  // the load lands at the end of this frame
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("sceneObject"), nullptr);
    // Comparing the pointer shows that the same object survived, and that a hidden object is still
    // found by name.
    EXPECT_EQ(GameObject::Find("SoundManager"), carrier);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_EQ(World::Instance().ActiveScene(), "main");
    EXPECT_FALSE(World::Instance().LoadScene("nowhere"));
}

TEST_F(SceneTest, AsyncLoadCompletesOnLaterFrameAndCachedPathAtOnce) {
    Resources::SetRoot(dataDir);
    std::ofstream(dataDir + "/UIPath.json") << R"({"infoList":[]})";
    // Only the difference is compared, so reads made earlier do not matter.
    size_t readsBefore = Resources::StoreReads();

    auto request = Resources::LoadAsync("UIPath");
    std::vector<std::string> got;
    request->OnCompleted([&](const std::shared_ptr<Asset>& a) {
        got.push_back(std::dynamic_pointer_cast<TextAsset>(a)->Text());
    });
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(got, (std::vector<std::string>{R"({"infoList":[]})"}));

    auto again = Resources::LoadAsync("UIPath");
    EXPECT_TRUE(again->IsDone()) << "a cached path completes at once";
    EXPECT_EQ(Resources::StoreReads() - readsBefore, 1u);

    // A missing file completes the request as well, with a null asset.
    auto missing = Resources::LoadAsync("config/none");
    Step();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->GetAsset(), nullptr);
    EXPECT_EQ(Resources::Load("../outside"), nullptr);
    Resources::SetRoot(GAME_RESOURCE_DIR);
}

TEST_F(SceneTest, TemplatesComeFromTheRegistryAndUnusedAssetsUnload) {
    // The callback fills in an instance: it gets the root, already made, and adds the body below
    // it.
    Resources::RegisterTemplate("prefab/ui/TestWindow", "TestWindow",
                                [](GameObject& root) { GameObject::Create("body", &root); });
    auto t = Resources::Load<Template>("prefab/ui/TestWindow");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("prefab/ui/TestWindow"), nullptr) << "wrong type answers null";
    GameObject* w = t->Instantiate();
    EXPECT_EQ(w->Name(), "TestWindow");
    EXPECT_NE(w->FindChild("body"), nullptr);
    // The window built from the template is still alive; letting go of the template itself is
    // enough for the unload to drop it.
    t.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached("prefab/ui/TestWindow"));
    EXPECT_NE(Resources::Load<Template>("prefab/ui/TestWindow"), nullptr) << "still registered";
    // The registration has just outlived an unload, so it must be removed by name.
    Resources::UnregisterTemplate("prefab/ui/TestWindow");
}

TEST_F(SceneTest, MainThreadQueueTakesWorkFromManyThreads) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::vector<int> perThread(kThreads, 0);
    std::atomic<int> ranOffMain{0};
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. perThread
        // keeps its size, so the elements stay where they are.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadQueue::Instance().Post([&, t] {
                    ++perThread[t];  // unsynchronised on purpose: only the main thread may run this
                    if (std::this_thread::get_id() != mainId) ++ranOffMain;
                });
            }
        });
    }
    // Nothing drains the queue yet, so the count climbs to 8 * 2000 / 2 = 8000 and the loop ends,
    // with at least half the work queued for the first frame.
    while (MainThreadQueue::Instance().Pending() < static_cast<size_t>(kThreads * kPerThread / 2)) {
        std::this_thread::yield();
    }
    Step();  // drains while the posters may still be posting
    for (auto& th : threads) th.join();
    // After the joins no poster is left, so this frame must take the rest.
    Step();
    for (int count : perThread) EXPECT_EQ(count, kPerThread);
    EXPECT_EQ(ranOffMain.load(), 0);
    EXPECT_EQ(MainThreadQueue::Instance().Pending(), 0u);
}

TEST_F(SceneTest, WorkPostedWhileDrainingWaitsForNextFrame) {
    int ran = 0;
    MainThreadQueue::Instance().Post([&] {
        ++ran;
        // Lands in the queue during the drain. It must wait, or work that posts itself again would
        // keep the frame from ending.
        MainThreadQueue::Instance().Post([&] { ++ran; });
    });
    Step();
    EXPECT_EQ(ran, 1);
    Step();
    EXPECT_EQ(ran, 2);
}

}  // namespace
