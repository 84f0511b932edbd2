/*
 * Checks the windows shown around the login: the partner notice, the server notice and the user
 * agreement. Each window test shows its window through the UI manager, waits until it has entered,
 * then presses the back key or a button and checks the messages sent, the window's state and
 * whether the application was asked to quit. Timing is counted in frames of 1/60 s. The agreement
 * tests use a fixture of their own that points the packaged assets at a temporary folder, so a
 * text file has to be written before the window is opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "src/data/cache/AnnouncementData.h"
#include "src/data/cache/DataCache.h"
#include "src/home/login/LicenseWindow.h"
#include "src/net/ConfigDownloads.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/home/LoginFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

namespace login_test {
namespace {

namespace fs = std::filesystem;
namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Gives -1 when the object or its group is missing. That lies outside the range of an alpha, so a
// wait for full opacity does not end on a missing part.
float AlphaOf(engine::GameObject* object) {
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->Alpha() : -1;
}

// ---- The partner notice.

TEST_F(LoginTest, ThePartnerNoticeFadesInWaitsThreeSecondsAndHandsOverAsItFadesOut) {
    ui().Show(UIWindowName::Health);
    // Showing comes before entered: the wait ends as soon as the window has an object, so that the
    // fade can be measured from its beginning.
    ASSERT_TRUE(
        FrameDriver::RunUntil([&] { return Showing(UIWindowName::Health) && Root(UIWindowName::Health); }));
    engine::GameObject* health = Root(UIWindowName::Health);
    EXPECT_LT(AlphaOf(health), 0.1f);
    Step(15);  // 0.25 s
    // 15 of the fade's 30 frames have passed, so a linear fade stands at 15 / 30 = 0.5; the
    // tolerance allows for a few frames either way.
    EXPECT_NEAR(AlphaOf(health), 0.5f, 0.1f);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Health); }, 30))
        << "entered by 0.5 s";
    EXPECT_FLOAT_EQ(AlphaOf(health), 1);

    Back();
    // The back key took two frames already, so the checks below fall at 172 / 60 = 2.87 s, just
    // short of the three seconds the notice stays.
    Step(170);  // about 2.9 s after it entered
    EXPECT_TRUE(Entered(UIWindowName::Health)) << "the back key does nothing";
    EXPECT_FALSE(Showing(UIWindowName::Login));
    EXPECT_FLOAT_EQ(AlphaOf(health), 1);

    // Up to 30 more frames, half a second, cover what is left of the three seconds. The wait stops
    // on the frame the login shows, which is why the notice must still be nearly opaque there.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Login); }, 30));
    EXPECT_GT(AlphaOf(health), 0.7f) << "the login is asked for as the fade-out starts";
    Step(15);
    EXPECT_NEAR(AlphaOf(health), 0.5f, 0.15f);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::Health); }, 30));
    EXPECT_NE(ui().GetWindow(UIWindowName::Health), nullptr) << "kept cached";
}

// ---- The server notice.

TEST_F(LoginTest, AnOrdinaryNoticeKeepsItsFirstShowingUntilOKDestroysIt) {
    game::DataCache& cache = game::DataCache::Instance();
    cache.announcementData = game::AnnouncementData{false, false, "New bows this week"};
    // Both messages are recorded although only the first is expected: the exact comparison after
    // OK also proves that no request to continue the login went out.
    BusRecorder sent({MessageDefine::Msg_AnnouncementClose, MessageDefine::Msg_LoginContinue});
    ui().Show(UIWindowName::Announcement);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Announcement));
    // Remembered to tell a cached window shown again from a newly created one.
    game::BaseWindow* first = ui().GetWindow(UIWindowName::Announcement);
    engine::GameObject* notice = Root(UIWindowName::Announcement);
    EXPECT_EQ(UiDriver::ReadText(notice, "Panel/content"), "New bows this week");
    EXPECT_TRUE(Active(notice, "Panel/btnOK"));
    EXPECT_FALSE(Active(notice, "Panel/btnExit"));
    EXPECT_FALSE(Active(notice, "Panel/btnOffline"));
    EXPECT_TRUE(cache.normalAnnoucementPoped);

    // Back only hides this notice, unlike OK further down, which destroys it.
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::Announcement); }, 60));
    EXPECT_TRUE(sent.Empty()) << "the back key sends nothing";
    EXPECT_EQ(ui().GetWindow(UIWindowName::Announcement), first) << "kept cached";

    // The record now describes a stopped server, but the cached window is shown again as it was:
    // content and buttons are filled in once for an instance.
    cache.announcementData = game::AnnouncementData{true, true, "Down for repairs"};
    ui().Show(UIWindowName::Announcement);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Announcement));
    EXPECT_EQ(ui().GetWindow(UIWindowName::Announcement), first);
    EXPECT_EQ(UiDriver::ReadText(notice, "Panel/content"), "New bows this week")
        << "the first showing's text";
    EXPECT_TRUE(Active(notice, "Panel/btnOK"));
    EXPECT_FALSE(Active(notice, "Panel/btnExit"));

    ASSERT_TRUE(UiDriver::Click(notice, "Panel/btnOK"));
    EXPECT_EQ(sent.Names(), std::vector<std::string>{MessageDefine::Msg_AnnouncementClose});
    ASSERT_TRUE(
        FrameDriver::RunUntil([&] { return ui().GetWindow(UIWindowName::Announcement) == nullptr; }, 60))
        << "OK destroys it";

    // With the old instance gone, showing the notice builds another, which reads the record set
    // above: OK gives way to Exit and Offline.
    ui().Show(UIWindowName::Announcement);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Announcement));
    // The earlier pointer belonged to the destroyed window and must be fetched again.
    notice = Root(UIWindowName::Announcement);
    EXPECT_EQ(UiDriver::ReadText(notice, "Panel/content"), "Down for repairs")
        << "a new instance, the new record";
    EXPECT_FALSE(Active(notice, "Panel/btnOK"));
    EXPECT_TRUE(Active(notice, "Panel/btnExit"));
    EXPECT_TRUE(Active(notice, "Panel/btnOffline"));
    ASSERT_TRUE(UiDriver::Click(notice, "Panel/btnExit"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return engine::Application::QuitRequested(); }, 60));
}

// ---- The user agreement.

TEST(LicenseTextTest, FewerThanFourLinesStayWholeAndMoreSplitInHalves) {
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // Seven lines give 7 / 2 = 3 for the first half and 4 for the second, so the odd line goes to
    // the later part. Every line of a split text gets a line feed, even the last, while a text
    // left whole is returned unchanged.
    const Case cases[] = {
        {"", {""}},
        {"a\nb\nc", {"a\nb\nc"}},
        {"1\n2\n3\n4", {"1\n2\n", "3\n4\n"}},
        {"1\n2\n3\n4\n5\n6\n7", {"1\n2\n3\n", "4\n5\n6\n7\n"}},
        {"1\n2\n3\n", {"1\n2\n", "3\n\n"}},  // the piece after the last line feed is a line too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(game::LicenseWindow::SpliteInFour(c.text), c.parts);
    }
}

class LicenseTest : public LoginTest {
protected:
    // The packaged folder lies under the test's own data directory, which the base set-up must
    // have provided first.
    void SetUp() override {
        LoginTest::SetUp();
        packaged = dataDir + "/packaged";
        fs::create_directories(packaged + "/language");
        engine::Application::SetPackagedAssetsPath(packaged);
    }
    void Write(const std::string& language, const std::string& text) {
        // Binary mode keeps the line feeds as written on every platform, as the split depends on
        // them.
        std::ofstream(packaged + "/language/" + language + ".txt", std::ios::binary) << text;
    }
    engine::GameObject* Open() {
        ui().Show(UIWindowName::License);
        EXPECT_TRUE(RunUntilEntered(UIWindowName::License));
        engine::GameObject* root = Root(UIWindowName::License);
        // Entering is not enough: the text arrives later, and its block becomes opaque only when
        // the read has ended, with or without success.
        EXPECT_TRUE(FrameDriver::PumpUntil([&] { return AlphaOf(UiDriver::Find(root, kBlock)) == 1; }))
            << "the text block fades in once the file is read or refused";
        return root;
    }
    static constexpr const char* kBlock = "Panel/TextBg/Content";
    std::string packaged;
};

TEST_F(LicenseTest, TheTextOfTheLanguageOrEnglishFillsTheBlock) {
    // A pack with languages of which only German has an agreement of its own.
    std::ofstream(engine::Application::PersistentDataPath() + game::ConfigDownloads::kPackFile)
        << "Key,English [en],French [fr],German [de]\nOK,OK,OK,OK\n";
    // The pack has to be loaded before a language is selected, since it is what makes French and
    // German known to the table.
    game::ConfigDownloads::LoadLocalization();
    Write("English", "e1\ne2\ne3\ne4");
    Write("German", "g1\ng2\ng3");
    struct Case {
        const char* language;
        std::string part1;
        std::string part2;
    };
    // French has no file and falls back to English, whose four lines fill both parts. German has
    // its own three lines, too few to split, so they stay in the first part and the second is
    // empty.
    for (const Case& c : {Case{"French", "e1\ne2\n", "e3\ne4\n"}, Case{"German", "g1\ng2\ng3", ""}}) {
        SCOPED_TRACE(c.language);
        ui().CloseAllWindow(false, true);
        Step(2);
        ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage(c.language));
        engine::GameObject* root = Open();
        EXPECT_EQ(UiDriver::ReadText(root, std::string(kBlock) + "/Part1"), c.part1);
        EXPECT_EQ(UiDriver::ReadText(root, std::string(kBlock) + "/Part2"), c.part2);
    }
}

TEST_F(LicenseTest, AMissingFileIsLoggedAndKeepsTheTemplateTextWithWorkingButtons) {
    BusRecorder accepted({MessageDefine::Msg_AcceptLicense});
    engine::GameObject* root = Open();
    // No file was written in this test, so the read of the English text fails and the error names
    // the full path.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             " www read file " + packaged + "/language/English.txt error : "));
    EXPECT_EQ(UiDriver::ReadText(root, std::string(kBlock) + "/Part1"),
              "Please read the user agreement and accept it before you play.");
    EXPECT_EQ(log.Count("GA_DesignEvent----FTE_new_guide_1"), 1u) << "funnel step 1 on the first frame";
    // Step 2 belongs to the accept button, so it must still be uncounted here and reach one after
    // the click.
    EXPECT_EQ(log.Count("GA_DesignEvent----FTE_new_guide_2"), 0u);

    Back();
    Step(30);
    EXPECT_TRUE(Entered(UIWindowName::License)) << "the back key does nothing";
    EXPECT_TRUE(accepted.Empty());

    ASSERT_TRUE(UiDriver::Click(root, "Panel/BtnAccept"));
    EXPECT_EQ(accepted.Count(), 1u);
    EXPECT_EQ(log.Count("GA_DesignEvent----FTE_new_guide_2"), 1u);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::License); }, 60));
    EXPECT_NE(ui().GetWindow(UIWindowName::License), nullptr) << "kept cached";
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(LicenseTest, CancelQuits) {
    // One line is below the split limit, so it appears whole in the first part.
    Write("English", "one line");
    engine::GameObject* root = Open();
    EXPECT_EQ(UiDriver::ReadText(root, std::string(kBlock) + "/Part1"), "one line");
    ASSERT_TRUE(UiDriver::Click(root, "Panel/BtnCancel"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return engine::Application::QuitRequested(); }, 60));
}

}  // namespace
}  // namespace login_test
