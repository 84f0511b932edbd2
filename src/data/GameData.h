#pragma once

#include <string>

#include "src/data/AppChannel.h"
#include "src/data/ProjectConfig.h"

namespace game {

// The game's configuration: for now the build's project settings; the tables, levels and owned items join
// it with the game-data work. One instance, made on first use. Main thread.
class GameData {
public:
    static GameData& GetInstance();

    std::string GetVersionName() const { return config_.GetVersionName(); }
    AppChannel GetChannel() const { return config_.GetChannel(); }
    const ProjectConfig& GetProjectConfig() const { return config_; }

private:
    GameData();

    ProjectConfig config_;
};

}  // namespace game
