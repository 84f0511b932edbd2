#pragma once

#include "src/shell/BaseWindow.h"

namespace game {

// The partner channel's first screen (window Health): 3 seconds after it has entered it closes itself and
// opens the login window.
class HealthWindow : public BaseWindow {
protected:
    void OnDidEnter() override;

private:
    engine::Routine CloseLater();
};

}  // namespace game
