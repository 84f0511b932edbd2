#pragma once

namespace game {

// Installs what the lower layers ask of the upper ones through the interfaces they own (the lobby's roads, the
// analytics' screen name). Called with the components' registration; idempotent.
void InstallLayerRoads();

}  // namespace game
