#include "src/career/MapWindow.h"

#include "src/shell/GameSingletons.h"

namespace game {

int MapWindow::GotoLevel = [] {
    GameSingletons::OnReset([] { MapWindow::GotoLevel = 0; });
    return 0;
}();

}  // namespace game
