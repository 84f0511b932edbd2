/*
 * Makes the overlay transparent on entering and opaque once enough frame time has been counted.
 */
#include "src/shell/dialogs/WaitingWindow.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

WaitingWindow::WaitingWindow() { _windowLayer = UIWindowLayer::Top; }

engine::Routine WaitingWindow::EnterAnimatoion() {
    if (auto* group = GetCanvasGroup()) group->SetAlpha(0);
    co_return;
}

void WaitingWindow::LateUpdate() {
    // At 0.5 s a frame, three calls bring the count to 1.5 and the fourth shows the overlay.
    if (count_ >= limite) {
        if (auto* group = GetCanvasGroup()) group->SetAlpha(1);
    } else {
        count_ += engine::Time::DeltaTime();
    }
}

}  // namespace game
