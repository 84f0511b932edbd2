/*
 * Drives the language window and the rating prompt as a player would, on the set-up shared by the
 * lobby tests. The language tests load the game's own table, tap toggles and then compare the
 * table's current language, the stored key and the upload message. The prompt tests feed
 * reward-box results into a static counter and look at when a prompt opens. Both work on
 * process-wide state (table, settings, user data, counter), so the order of resets, recorders and
 * opens inside a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/home/settings/LanguageWindow.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/startup/starter.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// The language window over the game's own table, English first.
class LanguageWindowTest : public lobby_test::LobbyTest {
protected:
    // The base set-up enters a few English terms by hand; the resource is loaded after it, since
    // the tests need its real texts, such as "Abbrechen" for "Cancel".
    void SetUp() override {
        LobbyTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        ASSERT_EQ(table.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(table.SetCurrentLanguage("English"));
    }
    static engine::GameObject* Window() { return Root(UIWindowName::Language); }
    // Child i of the country list belongs to kLanguages[i]. Nothing here checks for null, so the
    // window must have been opened first.
    static engine::Toggle* Toggle(size_t i) {
        return Window()->FindChild("Bg/countries/" + std::to_string(i))->GetComponent<engine::Toggle>();
    }
    // Indices come in ascending order. An empty result means no language is marked, and a second
    // lit toggle would show as an extra entry.
    static std::vector<size_t> OnToggles() {
        std::vector<size_t> on;
        for (size_t i = 0; i < LanguageWindow::kLanguages.size(); ++i)
            if (Toggle(i)->IsOn()) on.push_back(i);
        return on;
    }
    static std::string Stored() { return engine::Settings::Instance().GetString(LanguageWindow::kLanguageKey); }
};

TEST_F(LanguageWindowTest, EveryNameFindsATableLanguage) {
    const auto& table = engine::LocalizationTable::Instance();
    for (const char* name : LanguageWindow::kLanguages) EXPECT_TRUE(table.HasLanguage(name)) << name;
}

TEST_F(LanguageWindowTest, ANewInstanceMarksTheCurrentLanguageAndAppliesItAgain) {
    struct Case {
        const char* current;
        std::vector<size_t> on;
        // Also tells whether the key gets stored: 1 expects it written, 0 expects it absent.
        size_t uploads;
    };
    // A language the table knows but the window has no toggle for: opening must mark nothing,
    // upload nothing and store nothing.
    engine::LocalizationTable::Instance().AddLanguage("Klingon", "tlh");
    const Case cases[] = {{"English", {2}, 1}, {"Chinese (Traditional)", {1}, 1}, {"Klingon", {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The marking belongs to a new instance, so the window of the previous case is closed and
        // given two frames to go.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The English and Chinese cases write this key; left in place, it would break the Klingon
        // case, which expects none.
        engine::Settings::Instance().DeleteKey(LanguageWindow::kLanguageKey);
        ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage(c.current));
        // Has to exist before the window opens, because the upload is sent during the opening.
        BusRecorder upload({MessageDefine::Msg_UploadLanguage});
        ASSERT_TRUE(Open(UIWindowName::Language));
        EXPECT_EQ(OnToggles(), c.on);
        EXPECT_EQ(upload.Count(), c.uploads);
        EXPECT_EQ(engine::Settings::Instance().HasKey(LanguageWindow::kLanguageKey), c.uploads > 0);
        EXPECT_TRUE(Entered(UIWindowName::Language)) << "nothing closes";
        EXPECT_EQ(engine::LocalizationTable::Instance().CurrentLanguage(), c.current);
    }
}

TEST_F(LanguageWindowTest, ATapSwitchesEveryTextStoresTheNameAndCloses) {
    engine::GameObject* label = engine::GameObject::Create("label");
    auto* text = label->AddComponent<engine::Text>();
    // Stands for a text of the game that translates itself again whenever the language changes.
    const int id = engine::LocalizationTable::Instance().AddLanguageChangedListener(
        [text] { text->SetText(engine::LocalizationTable::Instance().Translate("Cancel")); });
    ASSERT_TRUE(Open(UIWindowName::Language));
    // Created after the opening, which sends an upload of its own that would spoil the counts
    // below.
    BusRecorder upload({MessageDefine::Msg_UploadLanguage});
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/countries/2"));
    FrameDriver::Step(2);
    EXPECT_TRUE(upload.Empty()) << "the toggle already on fires nothing";
    EXPECT_TRUE(Showing(UIWindowName::Language));

    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/countries/4"));
    EXPECT_EQ(engine::LocalizationTable::Instance().CurrentLanguage(), "German");
    EXPECT_EQ(text->GetText(), "Abbrechen");
    // The stored form differs from the table's name: "German" in the table, "german" under the
    // key.
    EXPECT_EQ(Stored(), "german");
    EXPECT_EQ(upload.Count(), 1u);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Language); }));
    // The window is no longer showing but its toggles can still be read: 2 went off when 4 came
    // on.
    EXPECT_EQ(OnToggles(), std::vector<size_t>{4}) << "the group keeps one on";
    // The listener holds a raw pointer to the label's text, so it must not stay behind in the
    // table after this test.
    engine::LocalizationTable::Instance().RemoveLanguageChangedListener(id);
}

// A question open when the player picks a language reads in the new one: the leave question whole (its
// content is a term too), a retry question's buttons.
TEST_F(LanguageWindowTest, AnOpenQuestionFollowsTheLanguageChosen) {
    // The term and its English text differ ("exit game" against "exit the game"), so the
    // comparison proves that the content was looked up.
    Tips::Ask("Do you want to exit game?", "Cancel", "Exit", nullptr, nullptr);
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Do you want to exit the game?", "Cancel", "Exit"}));
    ASSERT_TRUE(Open(UIWindowName::Language));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/countries/4"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Möchtest du das Spiel beenden?", "Abbrechen", "Beenden"}));
    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);

    // The table is still on German from the tap above, so the switch to English below is a real
    // change.
    Tips::OfferRetry("Verbindung verloren", nullptr);
    // Reading the texts also waits for the dialog to enter, so the language changes under an open
    // question.
    ASSERT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
    ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage("English"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Verbindung verloren", "Retry", "Cancel"}))
        << "a content given as text stays as given";
}

// ---- The rating prompt of the duel result.

class RatePromptTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        UserData::GetInstance().rate = true;
    }
    // `results` reward-box results, each followed by the result's question; the number of prompts opened.
    static int Results(int results, bool hunting = false) {
        int opened = 0;
        for (int i = 0; i < results; ++i) {
            SDKManager::CountPvpBoxResult();
            // The question comes after the count, so the fifth result is the first that can open a
            // prompt: Results(4) gives 0 and a following Results(1) gives 1.
            opened += SDKManager::TryOpenRatePrompt(hunting);
        }
        return opened;
    }
    // Waits on both sides of the press: the prompt must have entered to be pressed, and must be
    // gone before the test goes on.
    static void Answer(const char* button) {
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Rate); }));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Rate), button));
        ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Rate); }));
    }
    static int Rate() { return engine::Settings::Instance().GetInt(PlayerPreferDefine::Rate, 0); }
};

TEST_F(RatePromptTest, FiveBoxResultsOpenThePromptAndRestartTheCount) {
    EXPECT_EQ(Results(4), 0);
    EXPECT_FALSE(Showing(UIWindowName::Rate));
    EXPECT_EQ(Results(1), 1);
    // The prompt is still unanswered here, so it is the opening that restarts the count, not the
    // answer.
    EXPECT_EQ(SDKManager::PvpWinNum, 0);
    EXPECT_TRUE(Settle([] { return Entered(UIWindowName::Rate); }));
    Answer("Bg/btnCancel");
    EXPECT_EQ(Rate(), 0);
    EXPECT_EQ(Results(4), 0) << "five more after a Cancel";
    EXPECT_EQ(Results(1), 1);
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::Rate); }));
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Rate); }));
    EXPECT_EQ(Rate(), 0) << "the back key is a Cancel";

    EXPECT_EQ(Results(5), 1);
    Answer("Bg/btnContinue");
    EXPECT_EQ(Rate(), 1);
    // Three prompts have been shown by now; the two cancelled ones must not have made this call.
    EXPECT_EQ(fakes->native.CallCount(native::kCommentApp), 1u);
    // Ten results would be enough for two prompts, but the stored 1 holds them back.
    EXPECT_EQ(Results(10), 0) << "never again on this device";
}

TEST_F(RatePromptTest, HuntsNeverAndTheServerFlagHoldsTheCount) {
    EXPECT_EQ(Results(6, true), 0);
    // Hunting blocks the prompt but not the counting, so the count runs past five without a
    // restart.
    EXPECT_EQ(SDKManager::PvpWinNum, 6);
    SDKManager::PvpWinNum = 0;
    UserData::GetInstance().rate = false;
    EXPECT_EQ(Results(7), 0);
    EXPECT_EQ(SDKManager::PvpWinNum, 7) << "the count keeps growing";
    UserData::GetInstance().rate = true;
    // The count goes from 7 to 8 and the prompt opens, so the condition is five or more, not
    // exactly five.
    EXPECT_EQ(Results(1), 1);
    engine::Settings::Instance().SetInt(PlayerPreferDefine::Rate, 1);  // the settings' rate tap
    // The prompt above restarted the count, so these five would reach the limit again; only the
    // stored value stops them.
    EXPECT_EQ(Results(5), 0);
}

}  // namespace
}  // namespace game
