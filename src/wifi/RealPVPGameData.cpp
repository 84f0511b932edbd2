#include "src/wifi/RealPVPGameData.h"

#include "src/shell/GameSingletons.h"

namespace game {

int RealPVPGameData::my_index = 1;

namespace {
const bool registered = [] {
    GameSingletons::OnReset([] { RealPVPGameData::Reset(); });
    return true;
}();
}  // namespace

void RealPVPGameData::Reset() {
    (void)registered;
    my_index = 1;
}

}  // namespace game
