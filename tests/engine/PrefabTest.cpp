/*
 * Checks how JSON object trees are parsed into templates, built into game objects and loaded
 * through the resource store. Prefab::Parse turns text into a template or answers null with a
 * reason, and Instantiate or BeginInstantiate turns a template into live objects. The store tests
 * swap in NotingParse, which records the thread of each parse in one shared log before handing on
 * to Prefab::Parse, so they can tell a fresh parse from a kept tree. The resource root and the
 * tree reader are global, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class PrefabTest : public testing_support::EngineTest {};

// One tree shared by the parse test and the store tests. The ScrollRect names its viewport and
// content by paths that start at its own object, "list", so "viewport/content" is the list's
// grandchild.
constexpr const char* kDialog = R"({
  "name": "Dialog",
  "components": [{"type": "RectTransform", "stretch": true}, {"type": "Image", "sprite": "common/bg", "color": "#00000080"}],
  "children": [
    {"name": "title", "position": [0, 300, 0],
     "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [800, 100]},
                    {"type": "Text", "text": "Hello", "fontSize": 48, "alignment": "MiddleCenter"}]},
    {"name": "list", "components": [{"type": "RectTransform"},
                                    {"type": "ScrollRect", "vertical": true, "horizontal": false,
                                     "viewport": "viewport", "content": "viewport/content"}],
     "children": [{"name": "viewport", "components": [{"type": "RectTransform"}],
                   "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]}]},
    {"name": "hiddenTip", "active": false}
  ]
})";

TEST_F(PrefabTest, BuildsTheDescribedTreeWithItsComponents) {
    std::string error;
    auto templ = Prefab::Parse(kDialog, error);
    ASSERT_NE(templ, nullptr) << error;
    GameObject* dialog = templ->Instantiate();
    EXPECT_EQ(dialog->Name(), "Dialog");
    auto* image = dialog->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Sprite(), "common/bg");
    // The last two hex digits of "#00000080" are the alpha: 0x80 is 128, so the float is 128/255,
    // about 0.502.
    EXPECT_NEAR(image->GetColor().a, 128 / 255.0f, 1e-6f);
    auto* title = dialog->FindChild("title")->GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Hello");
    EXPECT_EQ(title->FontSize(), 48);
    EXPECT_EQ(RectTransform::Of(title->GetGameObject())->SizeDelta(), (Vector2{800, 100}));
    auto* scroll = dialog->FindChild("list")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->Vertical());
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_FALSE(dialog->FindChild("hiddenTip")->ActiveSelf());
    // A second call on the same template must build a second root; the first call does not use the
    // template up.
    EXPECT_NE(templ->Instantiate(), dialog) << "each instance is a new tree";
}

TEST_F(PrefabTest, RefusesMalformedTreesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The texts go from broken JSON, through valid JSON of the wrong kind, to single bad members
    // inside a proper object. The fourth pins the path in front of the message: the faulty
    // component sits on "b" under "a", so the error must contain "a/b:".
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"([1, 2])", "an object is expected"},
        {R"({"name": "a", "components": [{"type": "Hologram"}]})", "unknown component type \"Hologram\""},
        {R"({"name": "a", "children": [{"name": "b", "components": [{}]}]})", "a/b: every component needs a \"type\""},
        {R"({"name": "a", "children": {}})", "\"children\" must be an array"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a reason left by the case before cannot satisfy this
        // one.
        std::string error;
        EXPECT_EQ(Prefab::Parse(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// A bad value inside a known component is milder than a bad tree: Parse still answers a template,
// the complaint about the Image goes to the log, and the Text listed after it is built.
TEST_F(PrefabTest, BadFieldValuesAreLoggedAndTheRestStillBuilds) {
    std::string error;
    auto templ = Prefab::Parse(R"({"name": "a", "components": [{"type": "Image", "color": "red"}, {"type": "Text", "text": "ok"}]})", error);
    ASSERT_NE(templ, nullptr) << error;
    GameObject* a = templ->Instantiate();
    EXPECT_NE(a->GetComponent<Text>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component Image refused: \"color\" must be"));
}

// A bar fills the way its layout says; a picture that names no way keeps the default pie.
TEST_F(PrefabTest, AFilledPictureReadsItsFillMethodOriginAndDirection) {
    std::string error;
    // Three children cover three cases: "bar" spells out its fill, "pie" leaves the method out and
    // must come out as Radial360, and "odd" names a method that is not known and must be logged
    // without costing its siblings.
    auto templ = Prefab::Parse(R"({"name": "a", "children": [
        {"name": "bar", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal",
                                        "fillOrigin": 1, "fillClockwise": false, "fillAmount": 0.25}]},
        {"name": "pie", "components": [{"type": "Image", "imageType": "Filled"}]},
        {"name": "odd", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Spiral"}]}]})",
                               error);
    ASSERT_NE(templ, nullptr) << error;
    GameObject* a = templ->Instantiate();
    const auto* bar = a->FindChild("bar")->GetComponent<Image>();
    EXPECT_EQ(bar->GetFillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(bar->FillOrigin(), 1);
    EXPECT_FALSE(bar->FillClockwise());
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(a->FindChild("pie")->GetComponent<Image>()->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component Image refused: \"fillMethod\""));
}

// A badge says in the data what it decorates: its parent (true) or a sibling by name.
TEST_F(PrefabTest, RectTransformsDeclareDecorations) {
    std::string error;
    // With true, as on "dot", Decorates() stays empty; with text, as on "count", it answers that
    // text. A number, as on "bad", is refused with a log line while the tree still builds.
    auto templ = Prefab::Parse(R"({"name": "icon", "components": [{"type": "RectTransform"}],
        "children": [{"name": "dot", "components": [{"type": "RectTransform", "decoration": true}]},
                     {"name": "count", "components": [{"type": "RectTransform", "decoration": "dot"}]},
                     {"name": "plain", "components": [{"type": "RectTransform"}]},
                     {"name": "bad", "components": [{"type": "RectTransform", "decoration": 3}]}]})",
                               error);
    ASSERT_NE(templ, nullptr) << error;
    GameObject* icon = templ->Instantiate();
    const RectTransform* dot = RectTransform::Of(icon->FindChild("dot"));
    EXPECT_TRUE(dot->Decoration());
    EXPECT_EQ(dot->Decorates(), "");
    const RectTransform* count = RectTransform::Of(icon->FindChild("count"));
    EXPECT_TRUE(count->Decoration());
    EXPECT_EQ(count->Decorates(), "dot");
    EXPECT_FALSE(RectTransform::Of(icon->FindChild("plain"))->Decoration());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"decoration\" must be true, false or a sibling's name"));
}

TEST_F(PrefabTest, ResourceStoreLoadsPrefabFilesAsTemplates) {
    // The root must point at the scratch folder before the loads, because a name such as "Dialog"
    // is looked up under it, without the ".prefab" ending.
    Resources::SetRoot(dataDir);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the store reads it.
    std::ofstream(dataDir + "/Dialog.prefab") << kDialog;
    // A lone brace is an unfinished JSON object: the file exists but cannot be parsed, which is a
    // different failure from a missing file.
    std::ofstream(dataDir + "/Broken.prefab") << "{";
    auto templ = Resources::Load<Template>("Dialog");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Instantiate()->FindChild("list/viewport/content")->Name(), "content");
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource \"Broken\" is not a valid object tree"));
    // The root is shared by the whole process, so it goes back to the game's folder for the tests
    // that follow.
    Resources::SetRoot(GAME_RESOURCE_DIR);
}

// A parser that notes the threads it ran on, for the store's asynchronous loads.
struct ParseLog {
    // Guards threads, because a parse may run on a thread of the store while the test reads the
    // list.
    std::mutex mutex;
    std::vector<std::thread::id> threads;
};
// The one log that NotingParse writes and the tests read. The static is made on first use, and C++
// lets just one thread construct it, so a worker may be the first caller. It lives on between
// tests, hence the clear in SetUp.
ParseLog& Parses() {
    static ParseLog log;
    return log;
}
// Notes the thread before parsing, so failed parses are counted as well as good ones.
std::shared_ptr<Template> NotingParse(std::string_view text, std::string& error) {
    {
        // The inner block ends the lock before the parse, so parses on several threads do not wait
        // for one another.
        std::lock_guard lock(Parses().mutex);
        Parses().threads.push_back(std::this_thread::get_id());
    }
    return Prefab::Parse(text, error);
}
// Takes the lock itself, so it must not be called by a thread that already holds it: std::mutex is
// not recursive.
size_t ParseCount() {
    std::lock_guard lock(Parses().mutex);
    return Parses().threads.size();
}

class PrefabStoreTest : public PrefabTest {
protected:
    // The base fixture is set up before its dataDir is used. The log is cleared at the end, so
    // each test counts its parses from zero.
    void SetUp() override {
        PrefabTest::SetUp();
        Resources::SetRoot(dataDir);
        Resources::SetTreeReader(&NotingParse);
        std::lock_guard lock(Parses().mutex);
        Parses().threads.clear();
    }
    // Puts the plain parser and the game's root back before the base fixture is torn down.
    void TearDown() override {
        Resources::SetTreeReader(&Prefab::Parse);
        Resources::SetRoot(GAME_RESOURCE_DIR);
        PrefabTest::TearDown();
    }
};

TEST_F(PrefabStoreTest, AnAsynchronousLoadParsesOffTheMainThreadAndCompletesInTheNextFrame) {
    std::ofstream(dataDir + "/Dialog.prefab") << kDialog;
    auto request = Resources::LoadAsync("Dialog");
    // The call itself may not complete the request: completion belongs to a frame.
    EXPECT_FALSE(request->IsDone());
    Step();
    ASSERT_TRUE(request->IsDone());
    auto templ = std::dynamic_pointer_cast<Template>(request->GetAsset());
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Instantiate()->FindChild("list/viewport/content")->Name(), "content");
    ASSERT_EQ(ParseCount(), 1u);
    // The list is read without the lock here because the request is done, so the one parse counted
    // above is over.
    EXPECT_NE(Parses().threads[0], std::this_thread::get_id());

    std::ofstream(dataDir + "/Broken.prefab") << "{";
    // A failed parse completes the request too, with a null asset, so a caller has to check the
    // asset and not just IsDone().
    auto broken = Resources::LoadAsync("Broken");
    Step();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_EQ(broken->GetAsset(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource \"Broken\" is not a valid object tree"));
}

// Tells two layers apart: the asset cache, which UnloadUnusedAssets empties, and the kept parse
// results. StoreReads counts visits to the store and ParseCount counts parses, so one more read
// with no new parse shows that the kept tree was reused.
TEST_F(PrefabStoreTest, AParsedTreeOutlivesTheCacheUntilItsFileChanges) {
    std::ofstream(dataDir + "/Dialog.prefab") << kDialog;
    auto first = Resources::Load<Template>("Dialog");
    ASSERT_NE(first, nullptr);
    // Lets go of the test's own reference, so that the asset counts as unused.
    first.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(Resources::IsCached("Dialog")) << "emptying the cache drops the asset";
    const size_t reads = Resources::StoreReads();
    auto again = Resources::LoadAsync("Dialog");
    Step();
    ASSERT_NE(again->GetAsset(), nullptr);
    EXPECT_EQ(Resources::StoreReads(), reads + 1) << "the store is read again";
    EXPECT_EQ(ParseCount(), 1u) << "but the tree is not parsed again";
    // Released as well, so that the unload below can drop the asset and the next load has to look
    // at the changed file.
    again.reset();

    // Same name, other content: the kept tree no longer matches, and the parse count goes from 1
    // to 2.
    std::ofstream(dataDir + "/Dialog.prefab", std::ios::trunc) << R"({"name": "Other", "children": [{"name": "x"}]})";
    Resources::UnloadUnusedAssets();
    auto changed = Resources::Load<Template>("Dialog");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->RootName(), "Other") << "a changed file is parsed afresh";
    EXPECT_EQ(ParseCount(), 2u);
}

// Of the four files, Dialog is already parsed by the load, Notes.json is not a prefab, and the
// cell and the broken tree remain: 1 + 2 = 3 parses after the prefetch.
TEST_F(PrefabStoreTest, APrefetchParsesEveryTreeOffTheMainThreadSoThatLoadsParseNone) {
    std::filesystem::create_directories(dataDir + "/ui/cells");
    std::ofstream(dataDir + "/Dialog.prefab") << kDialog;
    std::ofstream(dataDir + "/ui/cells/Cell.prefab") << R"({"name": "Cell"})";
    std::ofstream(dataDir + "/ui/Broken.prefab") << "{";
    std::ofstream(dataDir + "/ui/Notes.json") << "{}";
    ASSERT_NE(Resources::Load<Template>("Dialog"), nullptr) << "kept before: not parsed again";
    ASSERT_EQ(ParseCount(), 1u);

    Resources::PrefetchTrees();
    // Frames are stepped while waiting, for up to 500 rounds of at least 2 ms, about a second. The
    // bound makes a prefetch that does not end fail the assertion below instead of hanging the
    // test.
    for (int i = 0; i < 500 && !Resources::PrefetchDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    ASSERT_TRUE(Resources::PrefetchDone());
    {
        std::lock_guard lock(Parses().mutex);
        ASSERT_EQ(Parses().threads.size(), 3u) << "the cell and the broken tree, each once";
        // Entry 0 is the load of Dialog above; entries 1 and 2 come from the prefetch, in
        // whichever order the two files were taken.
        EXPECT_NE(Parses().threads[1], std::this_thread::get_id());
        EXPECT_NE(Parses().threads[2], std::this_thread::get_id());
    }
    auto cell = Resources::Load<Template>("ui/cells/Cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->RootName(), "Cell");
    EXPECT_EQ(Resources::Load<Template>("ui/Broken"), nullptr);
    EXPECT_EQ(ParseCount(), 4u) << "only the broken tree is parsed by its load, which reports it";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource \"ui/Broken\" is not a valid object tree"));

    // Moving the root or a reset stops a prefetch under way, so none outlives the folder it reads.
    Resources::PrefetchTrees("ui");
    // The prefetch must be over straight after this call, with no frame in between.
    Resources::SetRoot(GAME_RESOURCE_DIR);
    EXPECT_TRUE(Resources::PrefetchDone());
    Resources::SetRoot(dataDir);
    Resources::PrefetchTrees("../outside");
    EXPECT_TRUE(Resources::PrefetchDone()) << "a folder outside the root is refused";
}

// Notes the order components wake in, by object name.
class WakeOrder : public Component {
public:
    // Shared by all instances and kept after their trees are gone, so a test clears it before each
    // build it wants to look at.
    static std::vector<std::string>& Woken() {
        static std::vector<std::string> woken;
        return woken;
    }
    void Awake() override { Woken().push_back(GetGameObject()->Name()); }
};

// Builds the same template in two ways: in one go with Instantiate, and in steps with
// BeginInstantiate. The first gives the wake order that the second must repeat.
TEST_F(PrefabTest, ATreeBuiltOverFramesStaysAsleepUntilWholeAndWakesInTheOneBuildsOrder) {
    // Parse refuses component types it does not know, so the name is registered before the tree is
    // parsed.
    ComponentRegistry::Register<WakeOrder>("WakeOrder");
    std::string tree = R"({"name": "root", "position": [1, 2, 3], "components": [{"type": "WakeOrder"}], "children": [)";
    for (int i = 0; i < 5; ++i) {
        if (i) tree += ",";
        // The raw strings close and reopen around the index: i = 0 gives "c0" with a child
        // "leaf0".
        tree += R"({"name": "c)" + std::to_string(i) + R"(", "components": [{"type": "WakeOrder"}],
                   "children": [{"name": "leaf)" + std::to_string(i) + R"(", "components": [{"type": "WakeOrder"}]}]})";
    }
    tree += R"(, {"name": "off", "active": false, "components": [{"type": "WakeOrder"}]}]})";
    std::string error;
    auto templ = Prefab::Parse(tree, error);
    ASSERT_NE(templ, nullptr) << error;
    // One root, five children, five leaves and the inactive object: 1 + 5 + 5 + 1 = 12.
    EXPECT_EQ(templ->ObjectCount(), 12u);

    WakeOrder::Woken().clear();
    // Only the wake list of this build is wanted, so its tree is destroyed at once.
    World::Instance().DestroyImmediate(templ->Instantiate());
    const std::vector<std::string> oneBuild = WakeOrder::Woken();
    ASSERT_EQ(oneBuild.size(), 11u) << "the inactive child sleeps";

    WakeOrder::Woken().clear();
    GameObject* parent = GameObject::Create("parent");
    auto build = templ->BeginInstantiate(parent);
    // Counts the calls of build->Step. It starts at 1 because the call that ends the loop answers
    // true and does not reach the body.
    int steps = 1;
    // build->Step(4) advances the build by up to 4 objects, while the bare Step() at the end of
    // the body runs an engine frame. The 11 objects below the root take 4, 4 and 3, and a fourth
    // call wakes the tree, so steps ends at 4.
    while (!build->Step(4)) {
        ++steps;
        ASSERT_NE(build->Root(), nullptr);
        // An inactive root keeps the objects below it from waking while frames run in between.
        EXPECT_FALSE(build->Root()->ActiveSelf()) << "half built";
        EXPECT_TRUE(WakeOrder::Woken().empty()) << "nothing wakes before the tree is whole";
        Step();
    }
    EXPECT_EQ(steps, 4) << "11 objects below the root, 4 a step, then the waking";
    GameObject* root = build->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    // Switching the root on must not switch on a child that the data marks inactive.
    EXPECT_FALSE(root->FindChild("off")->ActiveSelf());
    EXPECT_EQ(WakeOrder::Woken(), oneBuild);

    // A build dropped half way takes its tree with it.
    const size_t before = World::Instance().ObjectCount();
    auto dropped = templ->BeginInstantiate();
    EXPECT_FALSE(dropped->Step(2));
    EXPECT_GT(World::Instance().ObjectCount(), before);
    // The build owns its unfinished tree. The count is compared with no frame in between, so the
    // destruction must be immediate.
    dropped.reset();
    EXPECT_EQ(World::Instance().ObjectCount(), before);
    EXPECT_EQ(WakeOrder::Woken(), oneBuild) << "and nothing of it woke";
}

}  // namespace
