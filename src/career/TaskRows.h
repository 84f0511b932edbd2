#pragma once

#include <array>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"

namespace game {

struct LevelFields;

// The three task rows the career windows show for a level: "task1".."task3" with the task texts (type 1,
// then the level's second and third task types, see GameData::GetTaskDesc) and "task1Num".."task3Num" with
// their targets in decimal. Main thread only.
class TaskRows {
public:
    // The rows are the children of `panel`; missing ones are logged as template faults.
    void Bind(engine::GameObject& window, const char* panel);
    void Fill(const LevelFields& level);

private:
    std::array<engine::Handle<engine::Text>, 3> tasks_;
    std::array<engine::Handle<engine::Text>, 3> nums_;
};

}  // namespace game
