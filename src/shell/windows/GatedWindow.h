#pragma once

#include "src/shell/windows/BaseWindow.h"

namespace game {

// A window whose controls take touches only from its did-enter to its exit, and not while a pop window
// covers it; how it enters and leaves is its own. Derived windows that override a step call this one's.
class GatedWindow : public BaseWindow {
protected:
    void OnEnter() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
};

}  // namespace game
