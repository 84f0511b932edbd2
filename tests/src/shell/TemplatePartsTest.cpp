#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "tests/src/shell/ShellUiFixture.h"

namespace {

// The mark every part look-up leaves when a template lacks what its class asks for.
constexpr const char* kTemplateFault = "check its template";

class TemplatePartsTest : public shell_test::ShellUiTest {
protected:
    // Switches on every object under `object`, so the components of parts a layout starts hidden (a chooser's
    // cells, a second face) wake and look up their parts too.
    static void ShowAll(engine::GameObject& object) {
        object.SetActive(true);
        for (size_t i = 0; i < object.ChildCount(); ++i) ShowAll(*object.Child(i));
    }
    size_t Faults() const {
        size_t n = 0;
        for (const engine::LogLine& line : log.Lines())
            n += line.text.find(kTemplateFault) != std::string::npos;
        return n;
    }
};

// The parts a window holds across frames: a missing one is logged once, at the look-up; later a part that is
// missing or gone meanwhile is skipped, the others are shown, hidden and written.
TEST_F(TemplatePartsTest, HeldPartsAreLookedUpOnceAndAPartGoneMeanwhileIsSkipped) {
    engine::GameObject* root = engine::GameObject::Create("panel");
    engine::GameObject* mark = engine::GameObject::Create("mark", root);
    engine::GameObject::Create("label", root)->AddComponent<engine::Text>();
    log.Clear();
    const engine::Handle<engine::GameObject> shownMark = game::TemplateChildHandle(*root, "mark");
    const engine::Handle<engine::Text> label = game::TemplatePartHandle<engine::Text>(*root, "label");
    EXPECT_EQ(Faults(), 0u);
    const engine::Handle<engine::GameObject> absent = game::TemplateChildHandle(*root, "absent");
    const engine::Handle<engine::Text> markText = game::TemplatePartHandle<engine::Text>(*root, "mark");
    EXPECT_EQ(Faults(), 2u) << "an absent child and a child without the component";

    game::SetShown(shownMark, false);
    game::SetPartText(label, "12");
    game::SetShown(absent, true);
    game::SetPartText(markText, "x");
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_EQ(label.Get()->GetText(), "12");

    engine::World::Instance().DestroyImmediate(mark);
    game::SetShown(shownMark, true);
    EXPECT_EQ(shownMark.Get(), nullptr);
    EXPECT_EQ(Faults(), 2u) << "using a held part logs nothing more";
    engine::World::Instance().DestroyImmediate(root);
}

// Each object tree under resources/ is made and run through its first frame, where windows, panels and rows
// find their parts: a layout that lacks one of them is a fault of the layout, whichever test opens it.
TEST_F(TemplatePartsTest, EveryTemplateHasEveryPartItsClassesLookUp) {
    const std::filesystem::path root = engine::Resources::Root();
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".prefab") continue;
        paths.insert(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    }
    ASSERT_GT(paths.size(), 20u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto templ = engine::Resources::Load<engine::Template>(path);
        ASSERT_NE(templ, nullptr) << "every .prefab under resources/ loads as a template";
        log.Clear();
        engine::GameObject* made = templ->Instantiate(ui().GetGameObject());
        ShowAll(*made);
        Step();
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kTemplateFault), std::string::npos) << line.text;
        }
        engine::World::Instance().DestroyImmediate(made);
    }
}

// The windows themselves, shown through the window table as the game opens them (some rows name templates
// built in code rather than read from a file).
TEST_F(TemplatePartsTest, EveryWindowOfTheTableOpensWithAllItsParts) {
    auto table = engine::Resources::Load<engine::TextAsset>("UIPath");
    ASSERT_NE(table, nullptr);
    const auto rows = nlohmann::json::parse(table->Text(), nullptr, false);
    ASSERT_TRUE(rows.contains("infoList"));
    int opened = 0;
    for (const auto& row : rows["infoList"]) {
        const std::string text = row.value("windowNameString", "");
        SCOPED_TRACE(text);
        const std::optional<game::UIWindowName> parsed = game::ParseUIWindowName(text);
        ASSERT_TRUE(parsed);
        const game::UIWindowName name = *parsed;
        log.Clear();
        ui().Show(name);
        RunFor(1);
        EXPECT_NE(ui().GetWindow(name), nullptr);
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kTemplateFault), std::string::npos) << line.text;
        }
        ui().CloseAllWindow(false, true);
        RunFor(1);
        ++opened;
    }
    EXPECT_GT(opened, 20);
}

}  // namespace
