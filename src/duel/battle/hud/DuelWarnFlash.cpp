/*
 * Blinks a warning image with an endless tween loop and ends it with a separate timed routine.
 * Play and Stop both go through Hide, which kills the loop and switches the image off.
 */
#include "src/duel/battle/hud/DuelWarnFlash.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

void DuelWarnFlash::Bind(engine::GameObject& window) {
    image_ = BaseWindow::Part<engine::Image>(window, "warnImg");
}

void DuelWarnFlash::Play(engine::Component& owner) {
    // Cancels the earlier stop routine too, which would otherwise cut the new flash short.
    Stop(owner);
    engine::Image* image = image_.Get();
    if (!image) return;
    image->GetGameObject()->SetActive(true);
    image->SetColor(engine::Color::White().WithAlpha(0));
    sequence_ = engine::Tweens::Sequence();
    sequence_.Append(engine::UiTweens::Fade(*image, 1, kHalfSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::UiTweens::Fade(*image, 0, kHalfSeconds).SetEase(engine::Ease::Linear));
    // The loop never ends by itself; StopAfter ends it at 4.9 s, late in the fifth one-second
    // blink, when the image has almost faded out.
    sequence_.SetLoops(-1).SetTarget(&owner);
    stop_ = owner.StartRoutine(StopAfter(kSeconds));
}

engine::Routine DuelWarnFlash::StopAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    Hide();
}

void DuelWarnFlash::Stop(engine::Component& owner) {
    owner.StopRoutine(stop_);
    Hide();
}

void DuelWarnFlash::Hide() {
    sequence_.Kill();
    if (engine::Image* image = image_.Get()) image->GetGameObject()->SetActive(false);
}

}  // namespace game
