/*
 * Defines the panel's shared flags and, inside the first flag's initializer, registers one reset
 * that puts all three back to false.
 */
#include "src/home/HomeGamePanel.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool HomeGamePanel::showAward = [] {
    GameSingletons::OnReset([] {
        HomeGamePanel::showAward = false;
        HomeGamePanel::isRequstMysteryInfo = false;
        HomeGamePanel::isRequstRankInfo = false;
    });
    return false;
}();
bool HomeGamePanel::isRequstMysteryInfo = false;
bool HomeGamePanel::isRequstRankInfo = false;

}  // namespace game
