#include "src/duel/DuelComponents.h"

#include "engine/core/Prefab.h"
#include "src/duel/online/OneVsOneGame.h"

namespace game {

void RegisterDuelComponents() { engine::ComponentRegistry::Register<OneVsOneGame>("OneVsOneGame"); }

}  // namespace game
