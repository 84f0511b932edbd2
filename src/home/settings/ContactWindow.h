#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The feedback form (window Contact): a name, an e-mail address and a message, posted to "feedback" exactly
// as typed. The e-mail and the message are checked when their field's edit ends; a send needs both checks
// passed (a missing message says so, a bad or unchecked e-mail only shows its warning line). After a success
// only the message is cleared. The form does not check the server login; its openers do. The field texts
// and both marks live as long as the cached instance. Main thread.
//
// Layout parts under "bg": "nameField", "emailField", "contentField" (input fields), "emailWarn",
// "contentWarn" (texts), "contentTxt", "btnBack", "btnSend".
class ContactWindow : public FadeInOutWindow {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPanelY = -51;

    ContactWindow() : FadeInOutWindow(kFadeSeconds) {}
    // Longer texts are no address; the pattern is not run on them (a regular expression over an unbounded
    // text can exhaust the stack).
    static constexpr size_t kMaxEmailLength = 254;

    static constexpr const char* kContactKey = "contact";  // stored 1 after the device's first success

    // The whole text matches the support's address pattern.
    static bool IsEmail(const std::string& text);

    void Awake() override;

    void OnEndEditEmail(const std::string& s);
    void OnEndEditContent(const std::string& s);
    void OnClickContact();
    void OnClickClose();
    void OnSendSuccess();

    bool EmailOK() const { return emailOK; }
    bool ContentOK() const { return contentOK; }

protected:
    engine::Routine EnterAnimatoion() override;
    void OnBack() override;

private:
    void OnFeedBack(const NetResponse& data);
    static std::string FieldText(const engine::Handle<engine::InputField>& field);
    static void SetWarn(engine::Handle<engine::Text>& warn, const std::string& text);
    void SetButtonsShown(bool shown);

    engine::Handle<engine::RectTransform> bg;
    engine::Handle<engine::GameObject> btnBack, btnSend;
    engine::Handle<engine::InputField> nameField, emailField, contentField;
    engine::Handle<engine::Text> emailWarn, contentWarn;
    bool emailOK = false;
    bool contentOK = false;
};

}  // namespace game
