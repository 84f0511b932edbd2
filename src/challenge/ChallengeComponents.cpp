/*
 * Registers the challenge windows and components under the names by which object data refers to
 * them. Windows go through RegisterWindow, while the game object, the player card and the history
 * row go straight into the component registry. A class missing here cannot be created from data by
 * its name, and a renamed key has to be changed in the data too.
 */
#include "src/challenge/ChallengeComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "src/challenge/ChallengeCareerCell.h"
#include "src/challenge/ChallengeGameWindow.h"
#include "src/challenge/ChallengeOverWindow.h"
#include "src/challenge/ChallengePlayerInfoComponent.h"
#include "src/challenge/ChallengeRecordWindow.h"
#include "src/challenge/DataPvpGame.h"
#include "src/challenge/asymmetry/AsymmetryMatchWindow.h"
#include "src/challenge/asymmetry/AsymmetryWindow.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterChallengeComponents() {
    engine::ComponentRegistry::Register<DataPvpGame>("DataPvpGame");
    RegisterWindow<AsymmetryWindow>("AsymmetryWindow");
    RegisterWindow<AsymmetryMatchWindow>("AsymmetryMatchWindow");
    // This window also reads two colours from its data fields. The && stops at the first one that
    // fails, so `error` then speaks of that colour and the second is not read.
    RegisterWindow<ChallengeGameWindow>(
        "ChallengeGameWindow",
        [](ChallengeGameWindow& window, const nlohmann::json& fields, std::string& error) {
            return engine::PrefabFields::ReadColor(fields, "txtblue", window.txtblue, error) &&
                   engine::PrefabFields::ReadColor(fields, "txtred", window.txtred, error);
        });
    RegisterWindow<ChallengeOverWindow>("ChallengeOverWindow");
    engine::ComponentRegistry::Register<ChallengePlayerInfoComponent>("ChallengePlayerInfoComponent");
    RegisterWindow<ChallengeRecordWindow>("ChallengeRecordWindow");
    engine::ComponentRegistry::Register<ChallengeCareerCell>("ChallengeCareerCell");
}

}  // namespace game
