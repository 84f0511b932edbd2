/*
 * Looks up the pop-up's two parts, ends an earlier run and puts the part back at its starting
 * state. The calls go in the order BindPopup, Start, Place.
 */
#include "src/shell/widgets/effects/ScorePopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

void ScorePopupBase::BindPopup(engine::GameObject& window) {
    rect_ = BaseWindow::Part<engine::RectTransform>(window, "scoreAnimObj");
    group_ = BaseWindow::Part<engine::CanvasGroup>(window, "scoreAnimObj");
}

bool ScorePopupBase::Start(const std::string& sound, const std::function<void()>& over) {
    sequence_.Kill();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{sound, false});
    if (rect_.Get() && group_.Get()) return true;
    if (over) over();
    return false;
}

// Call only after Start has returned true: both handles are used here without a check.
void ScorePopupBase::Place() {
    engine::RectTransform* rect = rect_.Get();
    rect->SetAnchoredPosition(kStartPos);
    rect->GetGameObject()->SetActive(true);
    group_.Get()->SetAlpha(1);
}

}  // namespace game
