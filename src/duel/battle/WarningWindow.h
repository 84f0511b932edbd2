#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// The warning overlay (window Warning) over a running match: the duel's flash in the player's last seconds
// of the shot clock, and the hunting attack warning with its countdown of whole seconds, a hit prompt and
// then a return prompt. Its match window opens it, hides it at once (HideImg) and drives it directly. Only
// one flash runs at a time. Layout parts: "warnImg"; "hunting" with "hitGO", "returnGO", "huntingWarn" and
// "timeGo". The back key does nothing. Main thread only.
class WarningWindow : public BaseWindow {
public:
    static constexpr float kFlashHalfSeconds = 0.5f;  // alpha 0 -> 1, then 1 -> 0
    static constexpr float kDuelSeconds = 4.9f;       // game time until the duel flash hides itself
    static constexpr float kHitPromptSeconds = 1;     // game time the hit prompt shows

    void Awake() override;
    void Update() override;  // the hunting countdown, on game time

    void PlayWarning();
    // `seconds` until the player can shoot again.
    void PlayHuntingWarning(float seconds);
    // Stops the flash where it stands and hides both warnings; the hunting countdown runs on to zero.
    void HideImg();

    bool Flashing() const { return warnSeq.IsActive(); }
    float TimeLeft() const { return time; }
    bool CountdownRunning() const { return inited; }

private:
    void Flash(engine::Image* frame);
    engine::Routine HideAfter(float seconds);
    engine::Routine ShowReturnAfter(float seconds);
    void ShowCountdown();

    engine::Handle<engine::Image> warnImg;
    engine::Handle<engine::GameObject> hunting;
    engine::Handle<engine::GameObject> hitGO;
    engine::Handle<engine::GameObject> returnGO;
    engine::Handle<engine::Image> huntingWarn;
    engine::Handle<engine::Text> timeGo;
    float time = 0;
    bool inited = false;
    engine::SequenceHandle warnSeq;
    engine::RoutineHandle prompt_;  // the pending switch to the return prompt
};

}  // namespace game
