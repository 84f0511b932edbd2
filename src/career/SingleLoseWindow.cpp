/*
 * Shows the lost level's score and tasks on entry and leaves in one of two ways: back to the map,
 * or into a replay that closes the windows before asking for the retry.
 */
#include "src/career/SingleLoseWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/career/SingleGameConfig.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void SingleLoseWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    score = Part<engine::Text>(root, "Bg/score");
    tasks_.Bind(root, "Bg");
    BindButton("Bg/menuBtn", [this] { OnClickMenu(); });
    BindButton("Bg/retryBtn", [this] { OnClickRetry(); });
}

void SingleLoseWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"fail", false});
    if (engine::Text* text = score.Get()) text->SetText(std::to_string(SingleGameConfig::GetInstance().TotalBull));
    // The tasks come from the level as played, in SingleGameConfig::config, not from the career
    // table.
    tasks_.Fill(SingleGameConfig::config);
}

void SingleLoseWindow::OnBack() {
    // Back means the menu, and is ignored while the window takes no input, such as during its
    // fade.
    if (Interactable()) OnClickMenu();
}

void SingleLoseWindow::OnClickMenu() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
    Lobby::ReturnTo(UIWindowName::Map);
}

void SingleLoseWindow::OnClickRetry() {
    // The interstitial is requested before the windows close and the replay starts, so it falls
    // between the two games.
    if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath))
        InterstitialController::Show();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Close(UIWindowName::SingleLose, true, false);
        // After a declined offer the HUD is still open below; the replay opens a fresh one.
        ui->Close(UIWindowName::SingleGame, false, true);
    }
    // Sent after both closes, so the display opened for the replay is not the one being closed.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_Retry);
    Statistics::GA_DesignEvent("single_replay");
}

}  // namespace game
