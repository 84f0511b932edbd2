#include "src/duel/DuelComponents.h"

#include "engine/core/Prefab.h"
#include "src/duel/MatchWindow.h"
#include "src/duel/online/OneVsOneGame.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterDuelComponents() {
    engine::ComponentRegistry::Register<OneVsOneGame>("OneVsOneGame");
    RegisterWindow<MatchWindow>("MatchWindow");
}

}  // namespace game
