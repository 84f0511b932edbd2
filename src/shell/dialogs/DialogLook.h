#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// The look the message dialogs share: a panel "Bg" that scales in while the window's opacity group fades in,
// and a fade-out. Held by a dialog window; its routines run as children of the window's own steps, so they
// stop with the window's routines.
class DialogLook {
public:
    // The term of the text a failure without one of its own shows (a reply's reader gives it too).
    static constexpr const char* kConnectionError = "Connection error";
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.5f;

    // `window` is the dialog's root; the panel is its child "Bg" (logged when missing).
    void Bind(engine::GameObject& window, engine::CanvasGroup* group);

    // Opacity 0 -> 1 linearly and panel scale 0 -> 1 with out-back easing, both over 0.3 s; ends when the
    // fade has ended.
    engine::Routine ScaleAndFadeIn();
    // Opacity to 0 linearly (over 0.5 s unless a dialog says otherwise); ends when it is there.
    engine::Routine FadeOut(float seconds = kExitSeconds);
    // Jumps an unfinished scale-and-fade to its end, so a dialog closed while entering fades out from full
    // opacity and comes back next time from a clean start.
    void FinishEnter();

    engine::RectTransform* Panel() const { return bg_.Get(); }

    // A dialog's message as shown: no dialog shows an empty text, so a failure that carries none (a reply
    // without a readable header) shows the translated connection error.
    static std::string Content(std::string text);

private:
    engine::Handle<engine::RectTransform> bg_;
    engine::Handle<engine::CanvasGroup> group_;
    engine::TweenHandle scale_;
    engine::TweenHandle fade_;
};

}  // namespace game
