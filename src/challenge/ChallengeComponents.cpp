#include "src/challenge/ChallengeComponents.h"

#include "engine/core/Prefab.h"
#include "src/challenge/DataPvpGame.h"

namespace game {

void RegisterChallengeComponents() { engine::ComponentRegistry::Register<DataPvpGame>("DataPvpGame"); }

}  // namespace game
