#include "src/challenge/rank/RankComponents.h"

#include "engine/core/Prefab.h"
#include "src/challenge/rank/LadderPackPanel.h"
#include "src/challenge/rank/LadderPackWindow.h"
#include "src/challenge/rank/RankCell.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterRankComponents() {
    engine::ComponentRegistry::Register<RankCell>("RankCell");
    engine::ComponentRegistry::Register<LadderCell>("LadderCell");
    RegisterWindow<LadderPackWindow>("LadderPackWindow");
    engine::ComponentRegistry::Register<LadderPackPanel>("LadderPackPanel");
}

}  // namespace game
