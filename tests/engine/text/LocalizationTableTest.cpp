/*
 * Tests the table that turns terms into text per language: reading CSV, finding languages,
 * switching the current one and filling in arguments. The table is one shared instance, so the
 * fixture resets it and the culture settings around each test. A test typically imports a small
 * CSV and then reads texts back, by naming a language or through the current one. ImportCsv and
 * LoadFromResource return an empty string on success and otherwise a description of the fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class LocalizationTableTest : public testing_support::EngineTest {
protected:
    LocalizationTable& table = LocalizationTable::Instance();
    void SetUp() override {
        EngineTest::SetUp();
        table.ResetForTests();
        Culture::ResetForTests();
    }
    // The table and the culture settings outlive the fixture, so they are reset again here to
    // leave nothing behind for tests of other fixtures.
    void TearDown() override {
        table.ResetForTests();
        Culture::ResetForTests();
        EngineTest::TearDown();
    }
    // Gives a visible marker for an empty optional, so that a missing text and an empty one can be
    // told apart in a comparison.
    std::string Text(const char* term, const char* language) {
        return table.GetTranslation(term, language).value_or("<none>");
    }
};

TEST_F(LocalizationTableTest, ImportsQuotedFieldsNewlinesAndByteOrderMark) {
    // Packs many forms into one import: a byte order mark before Key, CRLF line ends, a trailing
    // comma whose nameless column makes no language, doubled quotes for one quote, a line break
    // inside quotes, a blank line and rows shorter than the header.
    const std::string csv =
        "\xEF\xBB\xBF"
        "Key,Type,Desc,English,Chinese (Traditional) [zh-TW],\r\n"
        "hello,Text,greeting,Hello,\xE4\xBD\xA0\xE5\xA5\xBD,\r\n"
        "comma,Text,,\"One, two\",\r\n"
        "quote,Text,,\"Say \"\"hi\"\"\",\"\"\r\n"
        "multi,Text,\"a, desc\",\"line one\r\nline two\",\"x\"\r\n"
        "\r\n"
        "short,Text\r\n";
    ASSERT_EQ(table.ImportCsv(csv, true), "");
    ASSERT_EQ(table.Languages().size(), 2u);
    EXPECT_EQ(table.Languages()[0].name, "English");
    // The code in square brackets is split off the name, while the round brackets stay part of it.
    EXPECT_EQ(table.Languages()[1].name, "Chinese (Traditional)");
    EXPECT_EQ(table.Languages()[1].code, "zh-TW");
    EXPECT_EQ(Text("hello", "English"), "Hello");
    EXPECT_EQ(Text("hello", "Chinese (Traditional)"), "\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Text("comma", "English"), "One, two");
    EXPECT_EQ(Text("quote", "English"), "Say \"hi\"");
    // A quoted empty field counts as no text, just like a field that is absent.
    EXPECT_EQ(Text("quote", "Chinese (Traditional)"), "<none>");
    EXPECT_EQ(Text("multi", "English"), "line one\r\nline two");
    EXPECT_EQ(Text("multi", "Chinese (Traditional)"), "x");
    EXPECT_TRUE(table.HasTerm("short"));
    EXPECT_EQ(Text("short", "English"), "<none>");
    // The terms are hello, comma, quote, multi and short; the blank line adds none.
    EXPECT_EQ(table.TermCount(), 5u);
}

TEST_F(LocalizationTableTest, DecodesUtf16WithByteOrderMark) {
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to match the FF FE mark. One unit per character is enough, since these
    // characters all lie below U+10000.
    for (char32_t cp : std::u32string(U"Key,English\nhi,\u00E9t\u00E9\n")) {
        utf16 += static_cast<char>(cp & 0xFF);
        utf16 += static_cast<char>(cp >> 8);
    }
    ASSERT_EQ(table.ImportCsv(utf16, true), "");
    EXPECT_EQ(Text("hi", "English"), "\xC3\xA9t\xC3\xA9");
}

TEST_F(LocalizationTableTest, ReplaceModeReplacesTheImportedLanguagesOnly) {
    ASSERT_EQ(table.ImportCsv("Key,English,German\na,A,Ad\nb,B,Bd\n", true), "");
    // With true, the languages named in the header lose their old texts first; with false, as
    // further down, only fields that hold text are written.
    ASSERT_EQ(table.ImportCsv("Key,English,Spanish\na,A2,Ae\n", true), "");
    EXPECT_EQ(Text("a", "English"), "A2");
    EXPECT_EQ(Text("b", "English"), "<none>");  // English came again: its old texts went
    EXPECT_EQ(Text("b", "German"), "Bd");       // German was not in the file
    EXPECT_EQ(Text("a", "Spanish"), "Ae");
    ASSERT_EQ(table.Languages().size(), 3u);

    ASSERT_EQ(table.ImportCsv("Key,English\nb,B3\na,\n", false), "");
    EXPECT_EQ(Text("a", "English"), "A2");  // an empty field leaves a merge alone
    EXPECT_EQ(Text("b", "English"), "B3");
}

TEST_F(LocalizationTableTest, BadCsvChangesNothing) {
    ASSERT_EQ(table.ImportCsv("Key,English\nkeep,Kept\n", true), "");
    // Each input comes with a piece of the message expected. Rows count from the header as 1, so
    // "x,1,2", with three fields for two columns, is row 3. "English" and "english" clash because
    // names are compared without case.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Key,English\nkeep,\"never closed\n", "never closed"},
        {"Key,English\nkeep,Changed\nx,1,2\n", "row 3"},
        {"Key,English\nkeep,\"a\"b\n", "closing quote"},
        {"Term,English\nkeep,Changed\n", "Key"},
        {"Key,Type,Desc\nkeep,t,d\n", "no language"},
        {"Key,English,english\nkeep,a,b\n", "two columns"},
        {"", "empty"},
        {"Key,English\nkeep,\xC3\x28\n", "UTF-8"},
    };
    for (const auto& [csv, fault] : bad) {
        const std::string error = table.ImportCsv(csv, true);
        EXPECT_NE(error.find(fault), std::string::npos) << "'" << csv << "' gave '" << error << "'";
        // Some inputs hold a good row for "keep" ahead of the fault. The old text must survive
        // even then, so nothing may be written to the table until the whole input has passed.
        EXPECT_EQ(Text("keep", "English"), "Kept") << csv;
        EXPECT_EQ(table.TermCount(), 1u) << csv;
        EXPECT_EQ(table.Languages().size(), 1u) << csv;
    }
}

TEST_F(LocalizationTableTest, LanguageNamesMatchWithoutCaseAndOptionallyWithoutRegion) {
    table.AddLanguage("English", "en");
    table.AddLanguage("Chinese", "zh-CN");
    table.AddLanguage("Chinese (Traditional)", "zh-TW");
    table.AddLanguage("Spanish (Mexico)");
    struct Case {
        const char* query;
        bool regionless;
        const char* found;
    };
    // With regionless set, a region in brackets no longer has to match: "Chinese (Simplified)"
    // finds "Chinese", and "spanish" finds "Spanish (Mexico)". Codes match too, as "zh-tw" does. A
    // null found means that no match is expected.
    const std::vector<Case> cases = {
        {"english", false, "English"},
        {"ENGLISH", true, "English"},
        {"chinese (traditional)", false, "Chinese (Traditional)"},
        {"Chinese (Simplified)", true, "Chinese"},
        {"Chinese (Simplified)", false, nullptr},
        {"zh-tw", false, "Chinese (Traditional)"},
        {"spanish", true, "Spanish (Mexico)"},
        {"Spanish (Spain)", true, "Spanish (Mexico)"},
        {"spanish", false, nullptr},
        {"French", true, nullptr},
        {"", true, nullptr},
    };
    for (const Case& c : cases) {
        auto found = table.FindLanguage(c.query, c.regionless);
        EXPECT_EQ(found.value_or("<none>"), c.found ? c.found : "<none>") << c.query << " " << c.regionless;
        EXPECT_EQ(table.HasLanguage(c.query, c.regionless), c.found != nullptr) << c.query;
    }
}

TEST_F(LocalizationTableTest, ChangeEventFiresOncePerRealChange) {
    ASSERT_EQ(table.ImportCsv("Key,English,Chinese\nhi,Hi,Ni hao\n", true), "");
    int changes = 0;
    std::vector<std::string> seen;
    // The listener reads the current language itself, which shows that the change is made before
    // listeners are called. It refers to locals of this test, so it must not be called once they
    // are gone.
    const int id = table.AddLanguageChangedListener([&] {
        ++changes;
        seen.push_back(table.CurrentLanguage());
    });
    EXPECT_TRUE(table.SetCurrentLanguage("english"));
    // Choosing the language already in use succeeds but fires nothing, so only "english" and
    // "chinese" count.
    EXPECT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_FALSE(table.SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(table.SetCurrentLanguage("chinese"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"English", "Chinese"}));
    EXPECT_EQ(table.CurrentLanguage(), "Chinese");
    EXPECT_EQ(table.GetTranslation("hi").value_or(""), "Ni hao");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Klingon"));

    table.RemoveLanguageChangedListener(id);
    EXPECT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationTableTest, LookupAndFormatting) {
    // "lock" marks its slot with %%, the others with numbered braces. The coins text is quoted
    // because it holds commas.
    ASSERT_EQ(table.ImportCsv("Key,English\n"
                              "lock,Unlock after reaching %% grade\n"
                              "wind,WIND <color=#09FF6E>{0:F1}</color>\n"
                              "coins,\"{0:N0} coins, {1}\"\n"
                              "broken,{1} left\n",
                              true),
              "");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(table.GetTranslation("missing"), std::nullopt);
    EXPECT_EQ(table.Translate("missing"), "missing");
    EXPECT_EQ(table.Format("missing", {1}), std::nullopt);
    EXPECT_EQ(table.Format("lock", {"Gold"}).value_or(""), "Unlock after reaching Gold grade");
    EXPECT_EQ(table.Format("lock", {}).value_or(""), "Unlock after reaching %% grade");
    EXPECT_EQ(table.Format("wind", {3.45}).value_or(""), "WIND <color=#09FF6E>3.5</color>");
    // Numbers follow the current culture and not the language of the text: English words, German
    // grouping.
    ASSERT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(table.Format("coins", {1234567, "today"}).value_or(""), "1.234.567 coins, today");
    // {1} asks for a second argument and only one is given, so the text comes back unfilled and
    // the logged error names the term.
    EXPECT_EQ(table.Format("broken", {1}).value_or(""), "{1} left");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
}

// A term without a text in the current language shows the first language's text, never its key.
TEST_F(LocalizationTableTest, AMissingTranslationFallsBackToTheFirstLanguageNotTheKey) {
    ASSERT_EQ(table.ImportCsv("Key,English [en],German [de]\n"
                              "c_win_rate,Win rate,\n"
                              "Exit,Exit,Beenden\n"
                              "only_german,,Nur deutsch\n",
                              true),
              "");
    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    EXPECT_EQ(table.Translate("c_win_rate"), "Win rate");
    EXPECT_EQ(table.GetTranslation("c_win_rate"), std::nullopt) << "the lookup itself still says none";
    EXPECT_EQ(table.Translate("Exit"), "Beenden");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    EXPECT_EQ(table.Translate("only_german"), "only_german") << "no text in the first language: the term";
    // Sorted by character value and not in import order: the capital E comes before the small c.
    EXPECT_EQ(table.Terms(), (std::vector<std::string>{"Exit", "c_win_rate", "only_german"}));
}

TEST_F(LocalizationTableTest, LoadsFromTheResourceStore) {
    // The root is shared and outlives the test, so the old one is put back at the end.
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(dataDir);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(std::filesystem::path(dataDir) / "lang.csv") << "Key,English\nok,Fine\n";
    EXPECT_EQ(table.LoadFromResource("lang"), "");
    EXPECT_EQ(Text("ok", "English"), "Fine");
    EXPECT_NE(table.LoadFromResource("nothing/here"), "");
    // The failed load leaves the earlier term in place.
    EXPECT_EQ(table.TermCount(), 1u);
    Resources::SetRoot(oldRoot);
}

}  // namespace
