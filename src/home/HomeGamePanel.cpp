#include "src/home/HomeGamePanel.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool HomeGamePanel::showAward = [] {
    GameSingletons::OnReset([] { HomeGamePanel::showAward = false; });
    return false;
}();

}  // namespace game
