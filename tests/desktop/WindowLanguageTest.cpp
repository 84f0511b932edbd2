#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "src/startup/StartScene.h"
#include "tests/desktop_support/LocalServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using game::UIWindowName;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

using testing_support::Ui;

using testing_support::Entered;

std::string PathUnder(const engine::GameObject& object, const engine::GameObject& root) {
    std::string path = object.Name();
    for (const engine::GameObject* o = object.Parent(); o && o != &root; o = o->Parent())
        path = o->Name() + "/" + path;
    return path;
}

// Two letters in a row: a word, not a figure or a mark ("X" on a close button, "M" and "F" for the role).
bool HasLetter(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        run = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80 ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// Every term of the table under each of its texts (its key and its text in every language), so a label can
// be traced back to the term it shows; a text with items to fill ("{0}", "%%") also as a pattern.
struct TermIndex {
    std::map<std::string, std::set<std::string>> byText;
    std::vector<std::pair<std::regex, std::string>> patterns;

    TermIndex() {
        const engine::LocalizationTable& table = engine::LocalizationTable::Instance();
        for (const std::string& term : table.Terms()) {
            std::set<std::string> texts = {term};
            for (const auto& language : table.Languages())
                if (auto text = table.GetTranslation(term, language.name)) texts.insert(*text);
            for (const std::string& text : texts) {
                byText[text].insert(term);
                if (text.find('{') == std::string::npos && text.find("%%") == std::string::npos) continue;
                std::string pattern;
                for (size_t i = 0; i < text.size(); ++i) {
                    if (text[i] == '{' && text.find('}', i) != std::string::npos) {
                        pattern += ".+";
                        i = text.find('}', i);
                    } else if (text.compare(i, 2, "%%") == 0) {
                        pattern += ".+";
                        ++i;
                    } else {
                        if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos)
                            pattern += '\\';
                        pattern += text[i];
                    }
                }
                patterns.emplace_back(std::regex(pattern), term);
            }
        }
    }

    // The terms a label's text comes from: the text of a term, a term's text with its items filled in, or a
    // term's text followed by figures (a fee, a count).
    std::set<std::string> TermsOf(const std::string& shown) const {
        if (auto it = byText.find(shown); it != byText.end()) return it->second;
        std::set<std::string> terms;
        for (const auto& [pattern, term] : patterns)
            if (std::regex_match(shown, pattern)) terms.insert(term);
        if (!terms.empty()) return terms;
        size_t longest = 0;
        for (const auto& [text, ofText] : byText) {
            if (text.size() <= longest || text.size() >= shown.size() ||
                shown.compare(0, text.size(), text) != 0 || HasLetter(shown.substr(text.size())))
                continue;
            longest = text.size();
            terms = ofText;
        }
        return terms;
    }

    // Whether `shown` is what `term` reads in the current language (whole, filled in or followed by figures).
    bool Reads(const std::string& shown, const std::string& term) const {
        const std::string text = engine::LocalizationTable::Instance().Translate(term);
        if (shown == text) return true;
        if (shown.size() > text.size() && shown.compare(0, text.size(), text) == 0 &&
            !HasLetter(shown.substr(text.size())))
            return true;
        for (const auto& [pattern, of] : patterns)
            if (of == term && std::regex_match(shown, pattern) && PatternOf(text, pattern, shown))
                return true;
        return false;
    }

private:
    // The pattern was made from the current language's text (not another language's with the same term).
    static bool PatternOf(const std::string& text, const std::regex&, const std::string& shown) {
        const size_t item = std::min(text.find('{'), text.find("%%"));
        return shown.compare(0, item, text, 0, item) == 0;
    }
};

// A window the player has open when the language changes: how it is reached from the lobby, and the texts
// it shows that are the player's data rather than the table's (names, counts).
struct Row {
    const char* name;
    std::function<bool()> open;
    std::set<std::string> data;
};

bool Show(UIWindowName name) {
    Ui().Show(name);
    if (!FrameDriver::PumpUntil([name] { return Entered(name); }, 4000)) return false;
    FrameDriver::SettleNetwork(10000);
    FrameDriver::Step(45);
    return true;
}

// The back key, pressed and released over two frames.
void Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

bool ClickInHome(const char* path) {
    game::BaseWindow* home = Ui().GetWindow(UIWindowName::Home);
    if (!home || !UiDriver::Click(home->GetGameObject(), path)) return false;
    FrameDriver::SettleNetwork(10000);
    FrameDriver::Step(45);
    return true;
}

// A change of language reaches every window that is open: each label that shows a text of the table shows
// its text in the new language, and no label shows an English text the table does not translate.
class WindowLanguageTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_EQ(server.Start(), "");
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, 1);
        game::StartScene::Register();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        server.Stop();
        GameTest::TearDown();
    }

    bool ToLobby() {
        engine::World::Instance().LoadScene(game::StartScene::kName);
        const bool home = FrameDriver::PumpUntil(
            [] {
                if (Entered(UIWindowName::License))
                    UiDriver::Click(Ui().GetWindow(UIWindowName::License)->GetGameObject(),
                                    "Panel/BtnAccept");
                return Entered(UIWindowName::Home) && Entered(UIWindowName::Top);
            },
            30000);
        if (!home) return false;
        FrameDriver::SettleNetwork(10000);
        FrameDriver::Step(30);
        Ui().CloseAllPopWindow(false, true);
        FrameDriver::Step(5);
        return true;
    }

    // The labels of every open window that do not show the current language's text.
    static std::vector<std::string> Untranslated(const TermIndex& index, const std::set<std::string>& data) {
        const engine::LocalizationTable& table = engine::LocalizationTable::Instance();
        std::vector<std::string> faults;
        for (int value = 1; value < game::kUIWindowNameCount; ++value) {
            const auto name = static_cast<UIWindowName>(value);
            if (!Ui().IsWindowInShowing(name)) continue;
            const engine::GameObject& root = *Ui().GetWindow(name)->GetGameObject();
            for (const engine::Text* label : root.GetComponentsInChildren<engine::Text>()) {
                if (!label->IsActiveAndEnabled()) continue;
                const std::string shown = label->PlainText();
                if (!HasLetter(shown) || data.count(shown) ||
                    shown == game::UserData::GetInstance().user_name)
                    continue;
                const std::string where =
                    game::ToString(name) + "/" + PathUnder(*label->GetGameObject(), root);
                const std::set<std::string> terms = index.TermsOf(shown);
                if (terms.empty()) {
                    faults.push_back(where + " shows '" + shown + "', which is no text of the table");
                    continue;
                }
                bool current = false;
                for (const std::string& term : terms) current = current || index.Reads(shown, term);
                if (!current)
                    faults.push_back(where + " shows '" + shown + "', the table's " +
                                     table.CurrentLanguage() + " text is '" +
                                     table.Translate(*terms.begin()) + "'");
            }
        }
        return faults;
    }

    desktop_testing::LocalServer server;
};

TEST_F(WindowLanguageTest, EveryOpenWindowShowsTheNewLanguage) {
    ASSERT_TRUE(ToLobby()) << "the lobby never showed";
    const std::vector<Row> rows = {
        {"lobby", [] { return true; }, {}},
        {"equipment page", [] { return ClickInHome("Tabs/EquipToggle"); }, {}},
        {"settings", [] { return Show(UIWindowName::Setting); }, {}},
        // Each language by its own name.
        {"language",
         [] { return Show(UIWindowName::Language); },
         {"简体中文", "繁體中文", "English", "Français", "Deutsch", "Italiano", "日本語", "한국어",
          "Português", "Español", "Türkçe"}},
        {"profile", [] { return Show(UIWindowName::Profile); }, {}},
        // The welcome mail is the server's text, in the language the inbox was asked for in.
        {"inbox", [] { return Show(UIWindowName::Email); }, {"Welcome, archer!"}},
        {"daily bonus", [] { return Show(UIWindowName::AllBonus); }, {}},
        {"lucky wheel", [] { return Show(UIWindowName::LuckyWheel); }, {}},
        {"super wheel", [] { return Show(UIWindowName::SuperWheel); }, {}},
        {"about", [] { return Show(UIWindowName::About); }, {}},
        {"contact", [] { return Show(UIWindowName::Contact); }, {}},
        {"gift code", [] { return Show(UIWindowName::CDKey); }, {}},
        {"flag", [] { return Show(UIWindowName::Flag); }, {}},
        {"avatar", [] { return Show(UIWindowName::SelectHead); }, {}},
        {"rating", [] { return Show(UIWindowName::Rate); }, {}},
        {"career reset", [] { return Show(UIWindowName::ResetSure); }, {}},
        {"AR modes", [] { return Show(UIWindowName::ArSelect); }, {}},
        {"not enough coins", [] { return Show(UIWindowName::GotoCoinShop); }, {}},
        {"not enough cash", [] { return Show(UIWindowName::GotoCashShop); }, {}},
        {"thanks", [] { return Show(UIWindowName::SpecialThanks); }, {}},
        // Each arena and hunting ground by its name in the table.
        {"arena chooser", [] { return ClickInHome("MatchPage/pvpBtn"); }, {}},
        {"hunting chooser", [] { return ClickInHome("MatchPage/huntingBtn"); }, {}},
        {"leave question",
         [] {
             Back();
             return FrameDriver::PumpUntil([] { return Entered(UIWindowName::TipsDoubleButton); }, 4000);
         },
         {}},
    };
    auto& table = engine::LocalizationTable::Instance();
    const TermIndex index;
    // Each window opened in English and changed, and opened in German (its texts written in German) and
    // changed.
    for (const char* opening : {"English", "German"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " opened in " + opening);
            ASSERT_TRUE(table.SetCurrentLanguage(opening));
            FrameDriver::Step(2);
            ASSERT_TRUE(row.open()) << row.name << " never opened";
            for (const char* language : {"German", "Japanese", "English"}) {
                SCOPED_TRACE(language);
                ASSERT_TRUE(table.SetCurrentLanguage(language));
                FrameDriver::Step(2);
                for (const std::string& fault : Untranslated(index, row.data)) ADD_FAILURE() << fault;
            }
            // A question is answered (the back key is its left button), so the home screen asks again.
            if (Entered(UIWindowName::TipsDoubleButton)) {
                Back();
                ASSERT_TRUE(FrameDriver::PumpUntil(
                    [] { return !Ui().IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 4000));
            }
            for (int value = 1; value < game::kUIWindowNameCount; ++value) {
                const auto other = static_cast<UIWindowName>(value);
                if (other != UIWindowName::Home && other != UIWindowName::Top &&
                    Ui().IsWindowInShowing(other))
                    Ui().Close(other, false, true);
            }
            FrameDriver::Step(5);
            // The arena chooser lies over the match page until its back button.
            engine::GameObject* chooser =
                Ui().GetWindow(UIWindowName::Home)->GetGameObject()->FindChild("ChoosePage");
            if (chooser && chooser->ActiveInHierarchy()) {
                ASSERT_TRUE(ClickInHome("ChoosePage/btnBack"));
            }
            ASSERT_TRUE(ClickInHome("Tabs/MatchToggle"));
        }
    }
}

}  // namespace
