/*
 * Shows one career level and starts it on request. ShowLevel hands the number to the window before
 * it enters, OnEnter looks up the record and fills the title and tasks, and OnClickPlay passes a
 * copy of the record to the game scene through SingleGameConfig. The number is cleared after the
 * exit, so each showing needs its own. The panel's opening and closing animations are awaited as
 * part of the window's transitions.
 */
#include "src/career/LevelInfoWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Returns a pointer into the shared table, or null for an unknown level; callers must check it.
const LevelInfo* Record(int level) {
    const auto& table = GameData::GetInstance().LevelDic;
    auto it = table.find(level);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

void LevelInfoWindow::ShowLevel(int level) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::LevelInfo, false, [level](BaseWindow* window) {
        if (auto* info = dynamic_cast<LevelInfoWindow*>(window)) info->Level = level;
    });
}

void LevelInfoWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    panel_.Bind(root, "Bg/childPanelCanvas");
    level = Part<engine::Text>(root, "Bg/childPanelCanvas/level");
    tasks_.Bind(root, "Bg/childPanelCanvas");
    BindButton("Bg/childPanelCanvas/playBtn", [this] { OnClickPlay(); });
    BindButton("Bg/childPanelCanvas/closeBtn", [this] { OnClickClose(); });
}

void LevelInfoWindow::OnEnter() {
    GatedWindow::OnEnter();
    MapWindow::GotoLevel = 0;
    if (engine::Text* title = level.Get())
        title->SetText(engine::LocalizationTable::Instance().Translate("LEVEL") + " " + std::to_string(Level));
    // Without a record the window still opens with its title, but the task rows are not filled.
    if (const LevelInfo* record = Record(Level)) {
        tasks_.Fill(*record);
    } else {
        engine::Log::Error("LevelInfoWindow: level " + std::to_string(Level) +
                           " is not in the career table; its tasks are not shown");
    }
}

// A panel with a part missing is not animated at all.
engine::Routine LevelInfoWindow::EnterAnimatoion() {
    if (!panel_.Content() || !GetCanvasGroup() || !panel_.Panel()) co_return;
    co_await panel_.Open(*this);
}

engine::Routine LevelInfoWindow::ExitAnimatoion() {
    if (!panel_.Content() || !GetCanvasGroup() || !panel_.Panel()) co_return;
    co_await panel_.Shut(*this);
}

void LevelInfoWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // 0 marks that no level is chosen.
    Level = 0;
}

void LevelInfoWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void LevelInfoWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::LevelInfo, true, false);
}

void LevelInfoWindow::OnClickPlay() {
    // Kept in a local because closing the windows below can reach OnDidExit, which sets Level to
    // 0, while the analytics event at the end still needs the number.
    const int chosen = Level;
    const LevelInfo* record = Record(chosen);
    UIManager* ui = UIManager::Instance();
    if (!record || !ui) {
        engine::Log::Error("LevelInfoWindow: level " + std::to_string(chosen) +
                           " cannot be played (no career record or no window manager)");
        return;
    }
    // Copied before the menu is told to close, so the level to play no longer depends on the table
    // entry.
    const LevelInfo played = *record;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_MENU);
    // The config is in place before CreateController makes the game that uses it.
    SingleGameConfig::config = played;
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Loading);
    ManagerScene::CreateController(ManagerScene::SingleGame);
    AnalyticsSink::Instance().ProgressionEvent("start", "level_" + std::to_string(chosen));
}

}  // namespace game
