#include "src/duel/DuelComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "src/duel/MatchWindow.h"
#include "src/duel/SingleEntry.h"
#include "src/duel/online/OneVsOneGame.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterDuelComponents() {
    engine::ComponentRegistry::Register<OneVsOneGame>("OneVsOneGame");
    RegisterWindow<MatchWindow>("MatchWindow");
    engine::ComponentRegistry::Register<SingleEntry>(
        "SingleEntry", [](SingleEntry& cell, const nlohmann::json& fields, std::string& error) {
            auto it = fields.find("hunting");
            if (it == fields.end()) return true;
            if (!it->is_boolean()) {
                error = "\"hunting\" must be true or false";
                return false;
            }
            cell.hunting = it->get<bool>();
            return true;
        });
}

}  // namespace game
