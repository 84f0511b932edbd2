#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class PrefabTest : public testing_support::EngineTest {};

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
    EXPECT_NE(templ->Instantiate(), dialog) << "each instance is a new tree";
}

TEST_F(PrefabTest, RefusesMalformedTreesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"([1, 2])", "an object is expected"},
        {R"({"name": "a", "components": [{"type": "Hologram"}]})", "unknown component type \"Hologram\""},
        {R"({"name": "a", "children": [{"name": "b", "components": [{}]}]})", "a/b: every component needs a \"type\""},
        {R"({"name": "a", "children": {}})", "\"children\" must be an array"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Prefab::Parse(c.text, error), nullptr) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(PrefabTest, BadFieldValuesAreLoggedAndTheRestStillBuilds) {
    std::string error;
    auto templ = Prefab::Parse(R"({"name": "a", "components": [{"type": "Image", "color": "red"}, {"type": "Text", "text": "ok"}]})", error);
    ASSERT_NE(templ, nullptr) << error;
    GameObject* a = templ->Instantiate();
    EXPECT_NE(a->GetComponent<Text>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component Image refused: \"color\" must be"));
}

TEST_F(PrefabTest, ResourceStoreLoadsPrefabFilesAsTemplates) {
    Resources::SetRoot(dataDir);
    std::ofstream(dataDir + "/Dialog.prefab") << kDialog;
    std::ofstream(dataDir + "/Broken.prefab") << "{";
    auto templ = Resources::Load<Template>("Dialog");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Instantiate()->FindChild("list/viewport/content")->Name(), "content");
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource \"Broken\" is not a valid object tree"));
    Resources::SetRoot(GAME_RESOURCE_DIR);
}

}  // namespace
