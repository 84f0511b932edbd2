/*
 * Runs the screen of an abandoned match: Start puts up the busy overlay, OnEnter credits the
 * opponent, the entry slides his panel in, and OnUpload takes the overlay down and records whether
 * the result arrived.
 */
#include "src/duel/online/PvpGiveupWindow.h"

#include <string>

#include "engine/anim/WaitForTween.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"

namespace game {

void PvpGiveupWindow::Start() {
    PvpOutcomeWindow::Start();
    ShowWaiting();
}

void PvpGiveupWindow::OnEnter() {
    PvpOutcomeWindow::OnEnter();
    Statistics::GA_ProgressionEvent("fail", "arena_" + std::to_string(OneVsOneGameConfig::pvpEntry));
    ShowPrize(false);
}

engine::Routine PvpGiveupWindow::EnterAnimatoion() {
    // Zero scale, set before the first wait, keeps the back button out of sight until ShowBack
    // grows it.
    if (engine::RectTransform* back = backTrans.Get()) back->GetTransform().SetLocalScale({0, 0, 0});
    if (engine::RectTransform* opp = oppBg.Get()) opp->GetTransform().SetAsLastSibling();
    co_await engine::WaitSeconds{kSlideDelay};
    const engine::TweenHandle slide = SlideIn(oppBg, selfBg);
    co_await engine::WaitForTween(slide);
    co_await ShowBack();
}

void PvpGiveupWindow::OnUpload(const NetResponse& response) {
    CloseWaiting();
    // The network failure is tested first and has a fixed text; another error shows its own. Both
    // leave `uploaded` false.
    if (response.NetWorkError) {
        Tips::Single(engine::LocalizationTable::Instance().Translate("Upload result failed!"), "Continue", nullptr);
    } else if (!response.IsError) {
        uploaded = true;
    } else {
        Tips::Single(response.Error, "Continue", nullptr);
    }
}

}  // namespace game
