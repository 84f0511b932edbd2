#include "src/challenge/ChallengeComponents.h"

#include "engine/core/Prefab.h"
#include "src/challenge/AsymmetryWindow.h"
#include "src/challenge/DataPvpGame.h"
#include "src/challenge/LadderCheckOutWindow.h"
#include "src/challenge/RankWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterChallengeComponents() {
    engine::ComponentRegistry::Register<DataPvpGame>("DataPvpGame");
    engine::ComponentRegistry::Register<RankWindow>("RankWindow");
    RegisterWindow<LadderCheckOutWindow>("LadderCheckOutWindow");
    RegisterWindow<AsymmetryWindow>("AsymmetryWindow");
}

}  // namespace game
