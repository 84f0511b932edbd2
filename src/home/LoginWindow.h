#pragma once

#include "src/shell/BaseWindow.h"

namespace game {

// The login screen (window Login), the first window of a normal start. Its login flow comes with the home
// and login work; start-up only opens it.
class LoginWindow : public BaseWindow {
public:
    // Set by the relogin and Connect setup callbacks: log in again at once with the current account.
    bool AutoLog = false;
    // Set by the Cancel setup callback: show the offline notice instead of the login buttons.
    bool OfflineLog = false;
};

}  // namespace game
