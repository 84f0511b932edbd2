#include "src/rewards/gifts/CDKeyWindow.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/text/TextEncoding.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/platform/SDKManager.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UIManager.h"

namespace game {

void CDKeyWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    keyField = engine::Handle<engine::InputField>(Part<engine::InputField>(root, "Bg/keyField"));
    result = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/result"));
    if (engine::InputField* field = keyField.Get()) {
        field->SetCharacterLimit(kMaxKeyLength);
        if (engine::GameObject* shown = field->GetGameObject()->FindChild("text"))
            field->SetTextComponent(shown->GetComponent<engine::Text>());
    }
    BindButton("Bg/btnUse", [this] { OnClickUse(); });
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
}

void CDKeyWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (CDKeyWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_CDKeyResult, &CDKeyWindow::OnCDKeyResult},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void CDKeyWindow::RegisterWindowEvent() { Listen(true); }
void CDKeyWindow::RemoveWindowEvent() { Listen(false); }

void CDKeyWindow::OnEnter() {
    SetInteractable(false);
    if (engine::Text* text = result.Get()) text->SetText("");
}

engine::Routine CDKeyWindow::EnterAnimatoion() { return FadeWindow(1, kFadeSeconds, 0.0f); }

void CDKeyWindow::OnDidEnter() { SetInteractable(true); }
void CDKeyWindow::OnPause() { SetInteractable(false); }
void CDKeyWindow::OnResume() { SetInteractable(true); }
void CDKeyWindow::OnExit() { SetInteractable(false); }

engine::Routine CDKeyWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void CDKeyWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void CDKeyWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

// An empty key is not sent.
void CDKeyWindow::OnClickUse() {
    engine::InputField* field = keyField.Get();
    const std::string key = field ? std::string(engine::TextEncoding::Trim(field->GetText())) : std::string();
    if (key.empty()) return;
    SDKManager::UseCDKey(key);
}

void CDKeyWindow::OnCDKeyResult(const funmsg::Payload& data) {
    const std::string* text = PayloadAs<std::string>(data);
    if (engine::Text* shown = result.Get(); shown && text) shown->SetText(*text);
}

}  // namespace game
