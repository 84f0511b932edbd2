/*
 * Shows two kinds of warning, a flashing frame for a duel and a hunting group with prompts and a
 * countdown. Both flash through the one sequence warnSeq and both end in HideImg, so starting one
 * stops the other's flashing. The duel warning is ended by a routine, the hunting warning by the
 * countdown in Update.
 */
#include "src/duel/battle/WarningWindow.h"

#include <cmath>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace game {

void WarningWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    warnImg = Part<engine::Image>(root, "warnImg");
    hunting = TemplateChild(root, "hunting");
    hitGO = TemplateChild(root, "hunting/hitGO");
    returnGO = TemplateChild(root, "hunting/returnGO");
    huntingWarn = Part<engine::Image>(root, "hunting/huntingWarn");
    timeGo = Part<engine::Text>(root, "hunting/timeGo");
}

void WarningWindow::Flash(engine::Image* frame) {
    // Stops the running flash even when there is no new frame, so two endless sequences never fade
    // at once.
    warnSeq.Kill();
    if (!frame) return;
    frame->GetGameObject()->SetActive(true);
    // Starts fully transparent, where the fade-out also ends, so the loop repeats without a jump.
    frame->SetColor(engine::Color::White().WithAlpha(0));
    warnSeq = engine::Tweens::Sequence();
    warnSeq.Append(engine::UiTweens::Fade(*frame, 1, kFlashHalfSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::UiTweens::Fade(*frame, 0, kFlashHalfSeconds).SetEase(engine::Ease::Linear));
    // The -1 repeats the flash without end; it runs until warnSeq is killed, which is why each
    // warning needs its own timed end.
    warnSeq.SetLoops(-1).SetTarget(this);
}

void WarningWindow::PlayWarning() {
    Flash(warnImg.Get());
    StartRoutine(HideAfter(kDuelSeconds));
}

engine::Routine WarningWindow::HideAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    HideImg();
}

void WarningWindow::PlayHuntingWarning(float seconds) {
    // A new attack replaces the remaining time and does not add to it: 5 s arriving with 2 s left
    // counts down from 5.
    time = seconds;
    inited = true;
    if (engine::GameObject* group = hunting.Get()) group->SetActive(true);
    if (engine::GameObject* hit = hitGO.Get()) hit->SetActive(true);
    if (engine::GameObject* back = returnGO.Get()) back->SetActive(false);
    Flash(huntingWarn.Get());
    // A second attack restarts the prompts: the first one's switch must not cut the new hit prompt short.
    StopRoutine(prompt_);
    // The handle is kept so that the next attack can stop this switch.
    prompt_ = StartRoutine(ShowReturnAfter(kHitPromptSeconds));
}

engine::Routine WarningWindow::ShowReturnAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* hit = hitGO.Get()) hit->SetActive(false);
    if (engine::GameObject* back = returnGO.Get()) back->SetActive(true);
}

void WarningWindow::Update() {
    if (!inited) return;
    time -= engine::Time::DeltaTime();
    // Written before the end test, so the frame that ends the warning also updates the number.
    ShowCountdown();
    if (time <= 0) {
        HideImg();
        // Makes the end happen once; without it each later frame would hide the images again and
        // cut off a duel warning.
        inited = false;
    }
}

void WarningWindow::ShowCountdown() {
    // Halves go to the even neighbour, so 2.5 s reads 2 and 0.5 s reads 0.
    const int seconds = static_cast<int>(std::nearbyint(time));
    if (engine::Text* text = timeGo.Get()) text->SetText(std::to_string(seconds));
}

// Ends both kinds whichever was showing. The sequence is killed as well as the images hidden,
// since it loops without end and would go on fading a hidden frame.
void WarningWindow::HideImg() {
    warnSeq.Kill();
    if (engine::Image* frame = warnImg.Get()) frame->GetGameObject()->SetActive(false);
    if (engine::GameObject* group = hunting.Get()) group->SetActive(false);
}

}  // namespace game
