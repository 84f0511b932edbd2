/*
 * Switches the window's input by life-cycle step: on after entering or resuming, off at the
 * others.
 */
#include "src/shell/windows/GatedWindow.h"

namespace game {

void GatedWindow::OnEnter() { SetInteractable(false); }
void GatedWindow::OnDidEnter() { SetInteractable(true); }
void GatedWindow::OnPause() { SetInteractable(false); }
void GatedWindow::OnResume() { SetInteractable(true); }
void GatedWindow::OnExit() { SetInteractable(false); }

}  // namespace game
