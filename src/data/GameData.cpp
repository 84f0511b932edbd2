#include "src/data/GameData.h"

#include "src/shell/GameSingletons.h"

namespace game {

GameData::GameData() : config_(ProjectConfig::Load()) {}

GameData& GameData::GetInstance() {
    static GameData* instance = [] {
        auto* data = new GameData();
        GameSingletons::OnReset([data] { data->config_ = ProjectConfig::Load(); });
        return data;
    }();
    return *instance;
}

}  // namespace game
