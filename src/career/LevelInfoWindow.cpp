#include "src/career/LevelInfoWindow.h"

#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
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

const LevelInfo* Record(int level) {
    const auto& table = GameData::GetInstance().LevelDic;
    auto it = table.find(level);
    return it == table.end() ? nullptr : &it->second;
}

engine::TweenHandle Fade(engine::CanvasGroup& group, float alpha, engine::Component& owner) {
    return engine::UiTweens::Fade(group, alpha, LevelInfoWindow::kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&owner);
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
    Bg = Part<engine::RectTransform>(root, "Bg");
    childPanelCanvas = Part<engine::CanvasGroup>(root, "Bg/childPanelCanvas");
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
    if (const LevelInfo* record = Record(Level)) {
        tasks_.Fill(*record);
    } else {
        engine::Log::Error("LevelInfoWindow: level " + std::to_string(Level) +
                           " is not in the career table; its tasks are not shown");
    }
}

engine::Routine LevelInfoWindow::EnterAnimatoion() {
    engine::CanvasGroup* content = childPanelCanvas.Get();
    engine::CanvasGroup* window = GetCanvasGroup();
    engine::RectTransform* panel = Bg.Get();
    if (!content || !window || !panel) co_return;
    content->SetAlpha(0);
    panel->SetSizeDelta(kShutSize);
    window->SetAlpha(0);
    Fade(*window, 1, *this);
    const engine::TweenHandle grow =
        engine::UiTweens::SizeDelta(*panel, kOpenSize, kGrowSeconds).SetEase(engine::Ease::InOutSine).SetTarget(this);
    co_await engine::WaitForTween(grow);
    const engine::TweenHandle show = Fade(*content, 1, *this);
    co_await engine::WaitForTween(show);
}

engine::Routine LevelInfoWindow::ExitAnimatoion() {
    engine::CanvasGroup* content = childPanelCanvas.Get();
    engine::CanvasGroup* window = GetCanvasGroup();
    engine::RectTransform* panel = Bg.Get();
    if (!content || !window || !panel) co_return;
    const engine::TweenHandle hide = Fade(*content, 0, *this);
    co_await engine::WaitForTween(hide);
    const engine::TweenHandle shrink =
        engine::UiTweens::SizeDelta(*panel, kShutSize, kGrowSeconds).SetEase(engine::Ease::InSine).SetTarget(this);
    co_await engine::WaitForTween(shrink);
    const engine::TweenHandle out = Fade(*window, 0, *this);
    co_await engine::WaitForTween(out);
}

void LevelInfoWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    Level = 0;
}

void LevelInfoWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void LevelInfoWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::LevelInfo, true, false);
}

void LevelInfoWindow::OnClickPlay() {
    const int chosen = Level;
    const LevelInfo* record = Record(chosen);
    UIManager* ui = UIManager::Instance();
    if (!record || !ui) {
        engine::Log::Error("LevelInfoWindow: level " + std::to_string(chosen) +
                           " cannot be played (no career record or no window manager)");
        return;
    }
    const LevelInfo played = *record;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_MENU);
    SingleGameConfig::config = played;
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Loading);
    ManagerScene::CreateController(ManagerScene::SingleGame);
    AnalyticsSink::Instance().ProgressionEvent("start", "level_" + std::to_string(chosen));
}

}  // namespace game
