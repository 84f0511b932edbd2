#include "src/challenge/ChallengeComponents.h"

#include "engine/core/Prefab.h"
#include "src/challenge/DataPvpGame.h"
#include "src/challenge/RankWindow.h"

namespace game {

void RegisterChallengeComponents() {
    engine::ComponentRegistry::Register<DataPvpGame>("DataPvpGame");
    engine::ComponentRegistry::Register<RankWindow>("RankWindow");
}

}  // namespace game
