#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The credits (window Credits): the column scrolls up from below the screen for kScrollSeconds with the
// credits music, then the window closes itself and the lobby music returns. A tap anywhere (the tap trigger
// on the window's own object) ends it once; the back key ends it at any moment. Layout parts: an
// EventTrigger on the window object, "root" (the column). Main thread.
class CreditsWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kScrollSeconds = 30;
    static constexpr float kColumnHeight = 3434;  // the column's travel beyond the screen

    CreditsWindow() : FadeInOutWindow(kFadeSeconds) {}

    void Awake() override;
    void Start() override;

    void OnClick();
    void Move();

protected:
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnExit() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Close();

    engine::Handle<engine::RectTransform> root;
    engine::Handle<engine::EventTrigger> trigger;
    engine::TweenHandle scroll_;
};

}  // namespace game
