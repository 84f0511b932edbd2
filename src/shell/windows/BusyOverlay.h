#pragma once

#include "src/shell/windows/UIManager.h"

namespace game {

// The busy overlay `Waiting` over a request: shown at once (not queued behind a loading window), closed with
// its fade (or at once) and kept in the cache. Main thread.
inline void ShowWaiting() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
}

inline void CloseWaiting(bool fade = true) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, fade, false);
}

}  // namespace game
