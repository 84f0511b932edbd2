#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "src/shell/dialogs/DialogLook.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// A dialog window with the DialogLook: its panel "Bg" pops in (scale out-back and fade) as it enters, and it
// takes input only from its did-enter to its exit, not while a pop window covers it. Closed while entering,
// it jumps the entry to its end, so it leaves from full opacity and enters the next time from a clean start.
// It leaves at once, or with the look's fade-out over the seconds it is made with. The back key, while it
// takes input, closes it as its close button does. Derived windows that override a step call this one's.
class DialogWindow : public GatedWindow {
public:
    void Awake() override;
    // Into the window cache, unless a dialog closes its own way.
    virtual void OnClickClose();

protected:
    DialogWindow() = default;
    explicit DialogWindow(float exitFadeSeconds) : exitFadeSeconds_(exitFadeSeconds) {}

    engine::Routine EnterAnimatoion() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

    DialogLook look_;

private:
    std::optional<float> exitFadeSeconds_;
};

}  // namespace game
