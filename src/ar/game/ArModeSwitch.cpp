/*
 * Swaps the lobby for an AR game and back. Enter and Leave each announce the change on the message
 * bus, replace the scene controller and then change the windows. ShowHomeOnMatch rebuilds the
 * lobby's windows and can serve as Leave's last step, while Notice shows a one-button message.
 */
#include "src/ar/game/ArModeSwitch.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game::ArModeSwitch {

bool Enter(int mode, const std::string& controller, UIWindowName window, const std::string& event) {
    // Checked before anything changes: without it the lobby would be gone and no game would take its place.
    if (!ResourcesManager::LoadTemplateSync(ManagerScene::kControllerFolder + controller)) {
        engine::Log::Error("ArModeSwitch: no controller \"" + controller +
                           "\" to enter; the player stays where they are");
        return false;
    }
    // Set before the controller is created, so code that runs during its creation already reads
    // the new mode.
    GameShare::CurMode = mode;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_MENU);
    engine::GameObject* made = ManagerScene::CreateController(controller);
    if (UIManager* ui = UIManager::Instance()) {
        // Closing everything has to come before Show, or the game's own window would be closed
        // with the rest.
        ui->CloseAllWindow(false, true);
        ui->Show(window, true);
    } else {
        engine::Log::Error("ArModeSwitch: no window manager; the AR game opens without its window");
    }
    Statistics::GA_DesignEvent(event);
    // A missing window manager does not count as failure; the answer depends only on whether the
    // controller was made.
    return made != nullptr;
}

void Leave(UIWindowName window, const std::function<void()>& showNext) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_ONEVSONE);
    ManagerScene::CreateController(ManagerScene::Menu);
    if (UIManager* ui = UIManager::Instance()) ui->Close(window, true, true);
    // Runs last, when the lobby controller has been created and the game's window told to close;
    // an empty function is skipped.
    if (showNext) showNext();
}

void ShowHomeOnMatch() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::Bg);
    ui->Show(UIWindowName::Top);
    // The tab is chosen in the callback because it needs the Home window itself, which is handed
    // over once shown.
    ui->Show(UIWindowName::Home, true, [](BaseWindow* shown) {
        Lobby::SetPage(shown, HomePageEnum::Match);
    });
}

void Notice(const char* term, std::function<void()> then) {
    Tips::Single(Tips::Term(term), "OK", std::move(then));
}

}  // namespace game::ArModeSwitch
