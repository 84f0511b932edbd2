#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/LocalizedText.h"
#include "src/startup/starter.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

// A panel as layouts describe one: a title and a button label that are terms, a name that is not, and a
// hidden hint that is a term too.
constexpr const char* kPanel = R"({"name": "panel", "children": [
    {"name": "title", "components": [{"type": "Text", "text": "Settings"}]},
    {"name": "ok", "components": [{"type": "Text", "text": "Cancel"}]},
    {"name": "player", "components": [{"type": "Text", "text": "MyName"}]},
    {"name": "hint", "active": false, "components": [{"type": "Text", "text": "Music"}]}
]})";

class LocalizedTextTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        ASSERT_EQ(table.ImportCsv("Key,English [en],German [de]\n"
                                  "Settings,Settings,Einstellungen\n"
                                  "Cancel,Cancel,Abbrechen\n"
                                  "Music,Music,Musik\n"
                                  "Exit,Exit,Beenden\n",
                                  true),
                  "");
        ASSERT_TRUE(table.SetCurrentLanguage("English"));
    }
    engine::GameObject* Build() {
        std::string error;
        templ = engine::Prefab::Parse(kPanel, error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate() : nullptr;
    }
    static std::string TextAt(engine::GameObject* root, const char* path) {
        return root->FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    std::shared_ptr<engine::Template> templ;
};

TEST_F(LocalizedTextTest, ALayoutsTermLabelsShowAndFollowTheLanguageAndCodeTakesALabelOver) {
    auto& table = engine::LocalizationTable::Instance();
    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    engine::GameObject* panel = Build();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(panel, "title"), "Einstellungen") << "built in the current language";
    EXPECT_EQ(TextAt(panel, "hint"), "Musik") << "a hidden label too";
    EXPECT_EQ(panel->FindChild("player")->GetComponent<LocalizedText>(), nullptr) << "no term, no follower";
    FrameDriver::Step();
    panel->FindChild("ok")->GetComponent<engine::Text>()->SetText("Later");

    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(TextAt(panel, "title"), "Settings");
    EXPECT_EQ(TextAt(panel, "ok"), "Later") << "code set its own text";
    EXPECT_EQ(TextAt(panel, "player"), "MyName");
    panel->FindChild("hint")->SetActive(true);
    EXPECT_EQ(TextAt(panel, "hint"), "Music") << "woken after the change";

    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_EQ(TextAt(panel, "hint"), "Musik");

    // Code naming a term for a label follows the language as a layout's label does.
    engine::Text* ok = panel->FindChild("ok")->GetComponent<engine::Text>();
    LocalizedText::Show(*ok, "Exit");
    EXPECT_EQ(ok->GetText(), "Beenden");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(ok->GetText(), "Exit");

    engine::World::Instance().DestroyImmediate(panel);
    EXPECT_TRUE(table.SetCurrentLanguage("German")) << "a destroyed label no longer listens";
}

// A term the code asks the table for that the table lacks reaches the screen as its key. The terms named in
// the code ("Term", "Translate", the dialogs), and those it composes (a box slot's chest name by level).
TEST(LocalizedTextTermsTest, EveryTermTheCodeNamesIsInTheTable) {
    auto& table = engine::LocalizationTable::Instance();
    table.ResetForTests();
    ASSERT_EQ(table.LoadFromResource(starter::kLocalizationResource), "");
    // A literal passed whole (followed by "," or ")"); a literal that starts a sum is a composed term's part.
    const std::regex named(
        R"re((?:Term|Translate|Format|Tips::Single|Tips::Double|Tips::Ask)\(\s*"((?:[^"\\]|\\.)+)"\s*[,)])re");
    std::set<std::string> terms;
    const std::filesystem::path sources = std::filesystem::path(engine::Resources::Root()) / ".." / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        for (std::sregex_iterator it(code.begin(), code.end(), named), end; it != end; ++it) {
            const std::string term = (*it)[1];
            if (term.find('{') != std::string::npos) continue;  // a number format ("{0:N0}"), not a term
            terms.insert(term);
        }
    }
    EXPECT_GT(terms.size(), 40u) << "the scan finds the code's terms";
    for (int level = 1; level <= 13; ++level)
        terms.insert("Lv" + std::to_string(level) + "\u00A0Chest(for " + std::to_string(level) + "jie)");
    for (const std::string& term : terms)
        EXPECT_TRUE(table.HasTerm(term)) << "\"" << term << "\" is no term of the table";
    table.ResetForTests();
}

}  // namespace
}  // namespace game
