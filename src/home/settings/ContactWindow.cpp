/*
 * Collects three texts, checks two of them and posts them to the server. The checks run when an
 * edit ends and leave their results in emailOK and contentOK; OnClickContact decides by these
 * marks, not by the fields, whether to send. The Waiting window covers the time between the
 * request and OnFeedBack, which closes it and then either offers a retry through OnClickContact or
 * leads to OnSendSuccess. Opening hides the buttons until the fade is done.
 */
#include "src/home/settings/ContactWindow.h"

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/replies/NetBaseData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kNoContent = "please enter your feedback!";
constexpr const char* kFirstFeedbackEvent = "feedbackFirst";

}  // namespace

bool ContactWindow::IsEmail(const std::string& text) {
    if (text.empty() || text.size() > kMaxEmailLength) return false;
    static const std::regex pattern(R"(^\s*([A-Za-z0-9_-]+(\.\w+)*@(\w+\.)+\w{2,5})\s*$)");
    return std::regex_match(text, pattern);
}

void ContactWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    bg = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(root, "bg"));
    btnBack = engine::Handle<engine::GameObject>(TemplateChild(root, "bg/btnBack"));
    btnSend = engine::Handle<engine::GameObject>(TemplateChild(root, "bg/btnSend"));
    nameField = engine::Handle<engine::InputField>(Part<engine::InputField>(root, "bg/nameField"));
    emailField = engine::Handle<engine::InputField>(Part<engine::InputField>(root, "bg/emailField"));
    contentField = engine::Handle<engine::InputField>(Part<engine::InputField>(root, "bg/contentField"));
    emailWarn = engine::Handle<engine::Text>(Part<engine::Text>(root, "bg/emailWarn"));
    contentWarn = engine::Handle<engine::Text>(Part<engine::Text>(root, "bg/contentWarn"));
    // Each field shows what is typed in its child "text".
    for (engine::Handle<engine::InputField>* field : {&nameField, &emailField, &contentField}) {
        engine::InputField* f = field->Get();
        if (!f) continue;
        engine::GameObject* shown = f->GetGameObject()->FindChild("text");
        if (auto* text = shown ? shown->GetComponent<engine::Text>() : nullptr) f->SetTextComponent(text);
    }
    if (engine::InputField* field = emailField.Get())
        field->OnEndEdit().AddListener([this](const std::string& s) { OnEndEditEmail(s); });
    if (engine::InputField* field = contentField.Get())
        field->OnEndEdit().AddListener([this](const std::string& s) { OnEndEditContent(s); });
    BindButton("bg/btnBack", [this] { OnClickClose(); });
    BindButton("bg/btnSend", [this] { OnClickContact(); });
}

// ---- Showing.

void ContactWindow::SetButtonsShown(bool shown) {
    for (engine::Handle<engine::GameObject>* button : {&btnBack, &btnSend})
        if (engine::GameObject* object = button->Get()) object->SetActive(shown);
}

engine::Routine ContactWindow::EnterAnimatoion() {
    // Hidden first so that neither button can be pressed during the fade.
    SetButtonsShown(false);
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(0);
    if (engine::RectTransform* panel = bg.Get()) {
        // Only y is animated; x keeps its value. The slide is not awaited: it takes 0.5 s against
        // the fade's 0.3 s, so the buttons come back about 0.2 s before the panel settles.
        engine::UiTweens::AnchorPos(*panel, {panel->AnchoredPosition().x, kPanelY}, kSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .SetTarget(this);
    }
    co_await FadeWindow(1, kFadeSeconds);
    SetButtonsShown(true);
}

void ContactWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void ContactWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

// ---- Checks.

void ContactWindow::SetWarn(engine::Handle<engine::Text>& warn, const std::string& text) {
    if (engine::Text* t = warn.Get()) t->SetText(text);
}

std::string ContactWindow::FieldText(const engine::Handle<engine::InputField>& field) {
    const engine::InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}

void ContactWindow::OnEndEditEmail(const std::string& s) {
    emailOK = IsEmail(s);
    SetWarn(emailWarn, emailOK ? std::string() : Tips::Term("Invalid email!"));
}

void ContactWindow::OnEndEditContent(const std::string& s) {
    // Only an empty text fails; a message of blanks counts as content.
    contentOK = !s.empty();
    SetWarn(contentWarn, contentOK ? std::string() : Tips::Term(kNoContent));
}

// ---- Sending.

void ContactWindow::OnClickContact() {
    if (!contentOK) {
        Tips::Single(Tips::Term(kNoContent), "Continue", nullptr);
        return;
    }
    // The warning line under the address is the only hint.
    if (!emailOK) return;
    UIManager* ui = UIManager::Instance();
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Tested before Waiting is shown, so that it is not opened without a request whose reply would
    // close it.
    if (!ui || !net) {
        engine::Log::Error("Contact: no window manager or server client; the feedback is not sent");
        return;
    }
    ui->Show(UIWindowName::Waiting, false);
    // The texts go out as they stand now; a retry reads the fields again and so sends later edits.
    net->FeedBack(FieldText(nameField), FieldText(emailField), FieldText(contentField),
                  NetCallback::Bind(this, &ContactWindow::OnFeedBack));
}

void ContactWindow::OnFeedBack(const NetResponse& data) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting);
    // A failed request is not parsed. It yields no header, like a reply that cannot be parsed, and
    // both take the retry branch; code and success are compared as strings.
    const std::optional<NetBaseData> header = data.IsError ? std::nullopt : NetBaseData::Parse(data.Data);
    engine::Handle<ContactWindow> self(this);
    if (!header || header->code != "200" || header->success != "true") {
        Tips::Double(
            data.Error, "Retry", "Cancel",
            [self] {
                if (ContactWindow* window = self.Get()) window->OnClickContact();
            },
            nullptr);
        return;
    }
    Tips::Single(Tips::Term("Send success!"), "Continue", [self] {
        if (ContactWindow* window = self.Get()) window->OnSendSuccess();
    });
    engine::Settings& settings = engine::Settings::Instance();
    // The flag is stored so that the event is reported for the first success only; later ones find
    // 1 and skip it.
    if (settings.GetInt(kContactKey, 0) == 0) {
        settings.SetInt(kContactKey, 1);
        Statistics::Adjust_RoleEvent(kFirstFeedbackEvent);
    }
}

void ContactWindow::OnSendSuccess() {
    // The field is emptied without notifying its listeners, so the mark is cleared by hand;
    // otherwise another tap on send would post an empty message.
    if (engine::InputField* field = contentField.Get()) field->SetTextWithoutNotify("");
    contentOK = false;
}

}  // namespace game
