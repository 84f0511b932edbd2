/*
 * Checks the feedback form, from its e-mail pattern to what reaches the fake server and what the
 * player sees afterwards. The window tests type into the fields, press send and then read the
 * dialogs, the recorded requests, the stored mark and the attribution events. Leaving a field
 * matters: that is when its text is checked, so the helpers separate typing from typing and
 * leaving. Request counts run on through a test and are compared as totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/InputField.h"
#include "src/home/settings/ContactWindow.h"
#include "src/platform/analytics/Statistics.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

TEST(ContactEmailTest, ThePatternMatchesTheWholeText) {
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"  robin@example.com  ", true},  // blanks around pass
        {"robin@examplecom", false},      // no dot after the "@"
        {"robin@example.abcdef", false},  // a six-letter last label
        {"robin@example.abcde", true},
        {"robin@example.c", false},
        {"robin.hood@example.com", true},  // a dot before the "@"
        {"robin+hood@example.com", false},
        {"ro-bin_1@mail.example.org", true},
        {"", false},
        {"robin@example.com x", false},
        {"@example.com", false},
        {std::string(300, 'a') + "@example.com", false},  // no address, and no deep match attempt
    };
    // The rows fence in the last label: one letter fails, three and five pass, six fail. The
    // trailing " x" row shows that a valid address inside a longer text is not enough.
    for (const Case& c : cases) EXPECT_EQ(ContactWindow::IsEmail(c.text), c.ok) << "\"" << c.text << "\"";
}

class ContactWindowTest : public lobby_test::LobbyTest {
protected:
    // The terms and the server's reply are set before the window opens, and the default reply is a
    // success. A test that wants a refusal replaces it later.
    void SetUp() override {
        LobbyTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // attribution events are sent
        auto& table = engine::LocalizationTable::Instance();
        // The "en:" prefix makes a translated text differ from its key, so a window that shows the
        // raw key fails the comparison.
        for (const char* term : {"please enter your feedback!", "Invalid email!", "Send success!"})
            table.SetTranslation(term, "English", std::string("en:") + term);
        server.SetReply("feedback", Reply::Json(R"({"code":"200","success":"true"})"));
        ASSERT_TRUE(Open(UIWindowName::Contact));
    }

    static engine::GameObject* Form() { return Root(UIWindowName::Contact); }
    // Types `text` into the field and leaves it.
    static void Type(const char* field, const std::string& text) {
        auto* input = Form()->FindChild(std::string("bg/") + field)->GetComponent<engine::InputField>();
        input->ActivateInputField();
        input->SetText(text);
        input->DeactivateInputField();
    }
    // Sets the text without activating or leaving the field, which leaves the address unchecked.
    // Use Type when the check has to run.
    static void TypeOnly(const char* field, const std::string& text) {
        Form()->FindChild(std::string("bg/") + field)->GetComponent<engine::InputField>()->SetText(text);
    }
    static std::string FieldText(const char* field) {
        return Form()->FindChild(std::string("bg/") + field)->GetComponent<engine::InputField>()->GetText();
    }
    static bool Send() { return UiDriver::Click(Form(), "bg/btnSend"); }
    size_t Sent() const { return server.RequestsTo("feedback").size(); }
    // Gives an unwanted request or window half a second to appear. Call it before checking that
    // nothing happened, since an immediate check could pass too early.
    void Quiet() const { FrameDriver::RunFor(0.5f); }
    size_t FirstFeedbackEvents() const {
        // Events are recorded by token, so the name is translated first. Each comparison adds 0 or
        // 1 to the count.
        const std::string token = Statistics::EventToken("feedbackFirst");
        size_t n = 0;
        for (const std::string& e : fakes->attribution.events) n += e == token;
        return n;
    }
};

TEST_F(ContactWindowTest, SendNeedsAMessageAndACheckedEmail) {
    ASSERT_TRUE(Send());
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "en:please enter your feedback!");
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsSingleButton); }));

    Type("contentField", "Hello");
    EXPECT_EQ(UiDriver::ReadText(Form(), "bg/contentWarn"), "");
    // The address is valid, but the field was not left, so it has not been checked. Sending must
    // then do nothing at all: no request, no dialog and no waiting window.
    TypeOnly("emailField", "robin@example.com");  // typed, never left
    ASSERT_TRUE(Send());
    Quiet();
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    Type("emailField", "robin@example.com");
    EXPECT_EQ(UiDriver::ReadText(Form(), "bg/emailWarn"), "");
    // The valid address before this one matters: it shows that an earlier pass is withdrawn when
    // the text changes to one with a "+", which the pattern rejects.
    Type("emailField", "robin+x@example.com");
    EXPECT_EQ(UiDriver::ReadText(Form(), "bg/emailWarn"), "en:Invalid email!");
    ASSERT_TRUE(Send());
    Quiet();
    EXPECT_EQ(Sent(), 0u) << "a valid address changed to an invalid one blocks again";

    Type("contentField", "");
    EXPECT_EQ(UiDriver::ReadText(Form(), "bg/contentWarn"), "en:please enter your feedback!");
}

TEST_F(ContactWindowTest, TheTextsReachTheServerUnchangedAndSuccessClearsOnlyTheMessage) {
    // Holds quotes, braces, doubled backslashes and a backslash followed by the letter n, not a
    // line break. If the text were put into a request without escaping, or unescaped once too
    // often, it would arrive changed.
    const std::string message = "{\"a\": \"b\\\\c\"} say \"hi\" \\n";
    Type("nameField", "Rob \"the\" Bow");
    // The blanks around the address pass the check and must still be there in the request: the
    // check ignores them but does not trim the text.
    Type("emailField", " robin@example.com ");
    Type("contentField", message);
    ASSERT_TRUE(Send());
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "en:Send success!");
    // Has to be an assert, because the next line takes element 0 of the list.
    ASSERT_EQ(Sent(), 1u);
    const FakeGameServer::Request request = server.RequestsTo("feedback")[0];
    EXPECT_EQ(request.Field("content"), message);
    EXPECT_EQ(request.Field("name"), "Rob \"the\" Bow");
    EXPECT_EQ(request.Field("email"), " robin@example.com ");
    EXPECT_EQ(engine::Settings::Instance().GetInt(ContactWindow::kContactKey), 1);
    EXPECT_EQ(FirstFeedbackEvents(), 1u);

    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsSingleButton); }));
    // The message may be cleared some frames after the dialog closes, so the test waits for it.
    // The name and address must stay, which lets the player write again without filling them in.
    EXPECT_TRUE(FrameDriver::RunUntil([] { return FieldText("contentField").empty(); }));
    EXPECT_EQ(FieldText("contentField"), "");
    EXPECT_EQ(FieldText("nameField"), "Rob \"the\" Bow");
    EXPECT_EQ(FieldText("emailField"), " robin@example.com ");
    ASSERT_TRUE(Send());
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "en:please enter your feedback!")
        << "a second message needs a new text";

    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsSingleButton); }));
    Type("contentField", "Again");
    ASSERT_TRUE(Send());
    // The total is 2 because the first message still counts. The attribution event must
    // nevertheless stay at 1.
    ASSERT_TRUE(Settle([this] { return Sent() == 2; }));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsSingleButton); }));
    EXPECT_EQ(FirstFeedbackEvents(), 1u) << "once per device";
}

TEST_F(ContactWindowTest, ARefusalOffersRetryAndKeepsTheTexts) {
    struct Case {
        const char* label;
        Reply reply;
    };
    // Each row fails at a different level: the HTTP status, the code in the body, and the success
    // field beside a good code. The last shows that code 200 alone does not count as success.
    const Case cases[] = {
        {"transport", Reply::Status(500)},
        {"code", Reply::Json(R"({"code":"601","success":"false"})")},
        {"success", Reply::Json(R"({"code":"200","success":"false"})")},
    };
    Type("emailField", "robin@example.com");
    Type("contentField", "Hello");
    // Running total of requests. Each row adds two, one for the send and one for the retry, so it
    // goes 2, 4, 6 over the three rows.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        server.SetReply("feedback", c.reply);
        ASSERT_TRUE(Send());
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsDoubleButton); }));
        EXPECT_EQ(Sent(), ++sent) << "no silent resend";
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"), "Retry");
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        EXPECT_EQ(FieldText("contentField"), "Hello");
        // A refused message must not set the stored mark, which the success test finds at 1.
        EXPECT_EQ(engine::Settings::Instance().GetInt(ContactWindow::kContactKey), 0);
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
        ASSERT_TRUE(Settle([&] { return Sent() == sent + 1; })) << "Retry sends again";
        ++sent;
        // The reply is still the refusal, so the retry fails as well and brings the dialog back,
        // ready to be cancelled.
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsDoubleButton); }));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
        ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsDoubleButton); }));
        Quiet();
        EXPECT_EQ(Sent(), sent) << "Cancel only closes";
    }
    // Six refused requests have gone out by now, and none may count as the first feedback.
    EXPECT_EQ(FirstFeedbackEvents(), 0u);
}

}  // namespace
}  // namespace game
