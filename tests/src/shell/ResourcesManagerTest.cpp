/*
 * Checks a resource cache with synchronous and coroutine loading, the path builders for ranks and
 * chests, and two small dictionary types. The loading tests work on a one-file store in the test's
 * data folder and start their coroutines on a runner component. Callbacks from Record append to
 * `got`, which shows the results and the order of the answers, while the store's read counter
 * shows whether a request went to the store or was served from the cache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/EnumRankLevel.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/util/LinkedListDictionary.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

// An empty component that gives the tests something to start coroutines on.
class Runner : public engine::Component {};

class ResourcesManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Points the loader at the test's own folder, so "UIPath" finds the file written on the
        // next line. The temporary stream closes at the end of its statement, so the text is on
        // disk before any test reads it.
        engine::Resources::SetRoot(dataDir);
        std::ofstream(dataDir + "/UIPath.json") << "table";
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    }
    void TearDown() override {
        // The root is set through a static call and would otherwise carry over into later tests,
        // which expect the game's resources.
        engine::Resources::SetRoot(GAME_RESOURCE_DIR);
        GameTest::TearDown();
    }
    // The tag is copied into the callback because the answer may come frames later. An empty
    // result, or an asset that is not text, is recorded as "null".
    ResourcesManager::Callback Record(std::string tag) {
        return [this, tag](const std::shared_ptr<engine::Asset>& a) {
            auto text = std::dynamic_pointer_cast<engine::TextAsset>(a);
            got.push_back(tag + "=" + (text ? text->Text() : "null"));
        };
    }
    Runner* runner = nullptr;
    std::vector<std::string> got;
};

TEST_F(ResourcesManagerTest, OverlappingAsyncLoadsShareOneRead) {
    // The counter may already be above zero, so the test compares the difference.
    const size_t reads = engine::Resources::StoreReads();
    auto first = runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", Record("a")));
    // A request without a callback must join the running read without upsetting the other waiters.
    runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", nullptr));  // a preload joins too
    auto third = runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", Record("b")));
    EXPECT_FALSE(third.IsRunning()) << "a joining request ends at once";
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(got.empty());
    Step();
    // One step finishes the read, and the waiters are answered in the order they asked.
    EXPECT_EQ(got, (std::vector<std::string>{"a=table", "b=table"}));
    EXPECT_EQ(engine::Resources::StoreReads() - reads, 1u);

    got.clear();
    runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", Record("c")));
    ResourcesManager::LoadSync("UIPath", Record("d"));
    EXPECT_EQ(got, (std::vector<std::string>{"c=table", "d=table"})) << "cached paths answer before returning";
}

TEST_F(ResourcesManagerTest, MissingPathIsCachedAsEmpty) {
    ResourcesManager::LoadSync("nothing/here", Record("a"));
    // Taken after the first load, so the unchanged count proves that the failed lookup itself was
    // cached. The coroutine then answers without a step.
    const size_t reads = engine::Resources::StoreReads();
    runner->StartRoutine(ResourcesManager::LoadAsync("nothing/here", Record("b")));
    EXPECT_EQ(got, (std::vector<std::string>{"a=null", "b=null"}));
    EXPECT_EQ(engine::Resources::StoreReads(), reads);
}

TEST_F(ResourcesManagerTest, SyncLoadDuringAsyncStillCallsEveryWaiter) {
    runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", Record("async")));
    // The synchronous call answers before it returns, ahead of the older request. That one still
    // gets its answer on the next step, and the path is no longer marked as loading.
    ResourcesManager::LoadSync("UIPath", Record("sync"));
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"sync=table", "async=table"}));
    EXPECT_FALSE(ResourcesManager::IsLoading("UIPath"));
}

TEST_F(ResourcesManagerTest, RemoveAllDuringReadAndOwnerGoneStillComplete) {
    runner->StartRoutine(ResourcesManager::LoadAsync("UIPath", Record("a")));
    // Neither clearing the cache nor destroying the coroutine's owner may lose the waiting
    // callback. The result is cached when the read ends, even though RemoveAll came after the read
    // began.
    ResourcesManager::RemoveAll();
    engine::Destroy(runner->GetGameObject());
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"a=table"}));
    EXPECT_TRUE(ResourcesManager::IsCached("UIPath"));
}

TEST(ResourcesPathGetterTest, BuildsRankAndChestPaths) {
    // Heads and chests go through a mapping, so rank 0 gives head 16 and quality 1 gives chest 3,
    // while icons and frames use the level number itself.
    EXPECT_EQ(ResourcesPathGetter::GetLadderHead(0), "head/head_16");
    EXPECT_EQ(ResourcesPathGetter::GetChestPathByQuality(1), "chest/ui_chest_3");
    EXPECT_EQ(ResourcesPathGetter::GetChestOpenPathByQuality(1), "chest/ui_chest_3_open");
    EXPECT_EQ(ResourcesPathGetter::GetLadderIcon(6), "ladder/ladder_6");
    EXPECT_EQ(ResourcesPathGetter::GetLadderFrame(2), "head/head_frame_2");
}

TEST_F(ResourcesManagerTest, LadderNamesAreTranslated) {
    auto& table = engine::LocalizationTable::Instance();
    // ImportCsv returns an error text, so an empty string means success. The English rank name
    // serves as the key for the translation.
    ASSERT_EQ(table.ImportCsv("Key,English,Chinese\nTop Archer,Top Archer,顶级射手\n", true), "");
    ASSERT_TRUE(table.SetCurrentLanguage("Chinese"));
    EXPECT_EQ(ResourcesPathGetter::GetLadderName(static_cast<int>(EnumRankLevel::TopArcher)), "顶级射手");
    // A rank outside the table gives an empty name and a warning instead of a failure.
    EXPECT_EQ(ResourcesPathGetter::GetLadderName(7), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No ladder rank 7"));
}

TEST(LinkedListDictionaryTest, ReAddingMovesToTheEnd) {
    LinkedListDictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("a", 3);
    // Adding "a" again replaces 1 with 3 and puts it behind "b", so the values read 2, 3.
    EXPECT_EQ(std::vector<int>(d.Values().begin(), d.Values().end()), (std::vector<int>{2, 3}));
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    // A missing key yields the default value of the type, here 0, so a caller cannot tell it from
    // a stored 0.
    EXPECT_EQ(d.GetValue("missing"), 0);
    EXPECT_EQ(d.Count(), 1u);
}

TEST_F(ResourcesManagerTest, LogDictionaryLogsMissingKey) {
    LogDictionary<std::string, int> d;
    d.Set("x", 4);
    EXPECT_EQ(d.Get("x"), 4);
    // Returns 0 for a missing key as well, but this dictionary also logs an error that names the
    // key.
    EXPECT_EQ(d.Get("y"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key not found in Dictionary,Key: y"));
}

}  // namespace
