/*
 * Defines the lobby's auto-create flag, false at start and again when the GameSingletons reset
 * hook runs.
 */
#include "src/wifi/HomeSearchSeam.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool HomeSearchSeam::AutoCreateRoom = false;

namespace {
[[maybe_unused]] const bool registered = [] {
    GameSingletons::OnReset([] { HomeSearchSeam::AutoCreateRoom = false; });
    return true;
}();
}  // namespace

}  // namespace game
