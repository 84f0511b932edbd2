/*
 * Binds the three buttons of the AR choice and passes each decision to ArModeSwitch, which does
 * the actual change of screen.
 */
#include "src/ar/game/ArSelectWindow.h"

#include "src/ar/game/ArModeSwitch.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void ArSelectWindow::Awake() {
    BaseWindow::Awake();
    BindButton("singleBtn", [this] { OnClickSingle(); });
    BindButton("multiBtn", [this] { OnClickMulti(); });
    BindButton("backBtn", [this] { OnClickBack(); });
}

void ArSelectWindow::OnClickSingle() {
    ArModeSwitch::Enter(kSingleMode, ManagerScene::Ar, UIWindowName::AR, "click_ar_single");
}

void ArSelectWindow::OnClickMulti() {
    // Asked before Enter, so on an unsupported device the player gets a notice and this window
    // stays open.
    if (!CppBridge::IsSupportWithAppIDLogin()) {
        ArModeSwitch::Notice("ar_donot_support");
        return;
    }
    ArModeSwitch::Enter(kMultiMode, ManagerScene::MultiAr, UIWindowName::MultiAr, "click_ar_multiplayer");
}

void ArSelectWindow::OnClickBack() {
    // Only this window is closed here; Enter needs no such step because it closes every window
    // itself.
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::ArSelect, true, false);
    ArModeSwitch::ShowHomeOnMatch();
}

}  // namespace game
