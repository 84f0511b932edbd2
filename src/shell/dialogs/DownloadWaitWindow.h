#pragma once

#include "src/shell/windows/BaseWindow.h"

namespace game {

// The download wait window (window DownloadWait): every step is the base one. Nothing opens it yet.
class DownloadWaitWindow : public BaseWindow {
public:
    DownloadWaitWindow();
};

}  // namespace game
