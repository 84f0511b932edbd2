/*
 * Leads both buttons and the back key to a close through UIManager, with Continue first storing
 * the rate flag and calling SDKManager::Comment.
 */
#include "src/home/settings/RateWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void RateWindow::Awake() {
    PanelPopWindow::Awake();
    BindButton("Bg/btnContinue", [this] { OnClickContinue(); });
    BindButton("Bg/btnCancel", [this] { OnClickCancel(); });
}

void RateWindow::OnBack() {
    if (Interactable()) OnClickCancel();
}

void RateWindow::OnClickContinue() {
    // SettingWindow::OnClickRate tests the same key, so after this a tap there no longer counts as
    // the first.
    engine::Settings::Instance().SetInt(PlayerPreferDefine::Rate, 1);
    SDKManager::Comment();
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

void RateWindow::OnClickCancel() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

}  // namespace game
