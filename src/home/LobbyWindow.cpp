/*
 * Defines the touch gate, open at start and after each reset.
 */
#include "src/home/LobbyWindow.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool LobbyWindow::canTouch = [] {
    GameSingletons::OnReset([] { LobbyWindow::canTouch = true; });
    return true;
}();

}  // namespace game
