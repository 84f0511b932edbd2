/*
 * Builds the tweens that bring a dialog in and out. Bind must run first, because the handles it
 * fills decide what the routines do: without a group they end at once, and without a panel only
 * the opacity moves. The enter tweens are kept in members so that FinishEnter can complete them
 * from outside the routine, while the exit fade stays local to its own.
 */
#include "src/shell/dialogs/DialogLook.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

engine::TweenHandle FadeTo(engine::CanvasGroup& group, float alpha, float seconds) {
    engine::CanvasGroup* g = &group;
    std::function<float()> get = [g] { return g->Alpha(); };
    std::function<void(const float&)> set = [g](const float& v) { g->SetAlpha(v); };
    return engine::Tweens::To<float>(group, get, set, alpha, seconds).SetEase(engine::Ease::Linear);
}

}  // namespace

void DialogLook::Bind(engine::GameObject& window, engine::CanvasGroup* group) {
    group_ = group;
    engine::GameObject* panel = window.FindChild("Bg");
    bg_ = panel ? engine::RectTransform::Of(panel) : nullptr;
    if (!bg_) engine::Log::Error("UI: " + window.Name() + " has no panel \"Bg\"; the dialog only fades");
}

engine::Routine DialogLook::ScaleAndFadeIn() {
    engine::CanvasGroup* group = group_.Get();
    if (!group) co_return;
    // Opacity and scale are reset before the tweens start, so a reopened dialog does not begin
    // from where its last exit left it.
    group->SetAlpha(0);
    if (engine::RectTransform* panel = bg_.Get()) {
        panel->GetTransform().SetLocalScale({0, 0, 0});
        scale_ = engine::Tweens::LocalScale(panel->GetTransform(), 1.0f, kEnterSeconds)
                     .SetEase(engine::Ease::OutBack);
    }
    fade_ = FadeTo(*group, 1, kEnterSeconds);
    // Waiting for the fade alone is enough, since the scale tween has the same length.
    co_await engine::WaitForTween(fade_);
}

engine::Routine DialogLook::FadeOut(float seconds) {
    engine::CanvasGroup* group = group_.Get();
    if (!group) co_return;
    engine::TweenHandle fade = FadeTo(*group, 0, seconds);
    co_await engine::WaitForTween(fade);
}

void DialogLook::FinishEnter() {
    // Passing true takes the tween to its end value; stopped halfway, the panel would stay at
    // partial size.
    if (scale_.IsActive()) scale_.Kill(true);
    if (fade_.IsActive()) fade_.Kill(true);
}

// Only a truly empty text is replaced; a single space counts as text.
std::string DialogLook::Content(std::string text) {
    if (!text.empty()) return text;
    engine::Log::Warning("UI: a dialog was given no text; it shows the connection error");
    return engine::LocalizationTable::Instance().Translate(DialogLook::kConnectionError);
}

}  // namespace game
