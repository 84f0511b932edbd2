#include "src/home/settings/RateWindow.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void RateWindow::Awake() {
    BaseWindow::Awake();
    Bg = engine::Handle<engine::RectTransform>(Part<engine::RectTransform>(*GetGameObject(), "Bg"));
    BindButton("Bg/btnContinue", [this] { OnClickContinue(); });
    BindButton("Bg/btnCancel", [this] { OnClickCancel(); });
}

engine::Routine RateWindow::EnterAnimatoion() {
    if (engine::RectTransform* bg = Bg.Get()) {
        engine::Transform& panel = bg->GetGameObject()->GetTransform();
        panel.SetLocalScale({0, 0, 0});
        engine::Tweens::LocalScale(panel, 1.0f, kFadeSeconds).SetEase(engine::Ease::OutBack);
    }
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
}

engine::Routine RateWindow::ExitAnimatoion() { return FadeWindow(0, kFadeSeconds); }

void RateWindow::OnBack() {
    if (Interactable()) OnClickCancel();
}

void RateWindow::OnClickContinue() {
    engine::Settings::Instance().SetInt(PlayerPreferDefine::Rate, 1);
    SDKManager::Comment();
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void RateWindow::OnClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
