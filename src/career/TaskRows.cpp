/*
 * Finds the three task rows of a window and writes a level's task texts and targets into them;
 * Bind has to run before Fill, which passes over any text that was not found.
 */
#include "src/career/TaskRows.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/LevelInfoForText.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

void TaskRows::Bind(engine::GameObject& window, const char* panel) {
    // An empty `panel` gives no prefix, so the rows are looked up directly under the window;
    // "info" would give "info/task1" and "info/task1Num".
    const std::string prefix = *panel ? std::string(panel) + "/" : std::string();
    for (size_t i = 0; i < tasks_.size(); ++i) {
        const std::string task = prefix + "task" + std::to_string(i + 1);
        tasks_[i] = BaseWindow::Part<engine::Text>(window, task.c_str());
        nums_[i] = BaseWindow::Part<engine::Text>(window, (task + "Num").c_str());
    }
}

void TaskRows::Fill(const LevelFields& level) {
    // Both arrays follow the row order. The first type is fixed at 1 because the level carries a
    // type only for its second and third tasks.
    const int types[] = {1, level.taskTwoType, level.taskThreeType};
    const int targets[] = {level.taskOneScore, level.taskTwoNum, level.taskThreeNum};
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (engine::Text* t = tasks_[i].Get()) t->SetText(GameData::GetTaskDesc(types[i]));
        if (engine::Text* t = nums_[i].Get()) t->SetText(std::to_string(targets[i]));
    }
}

}  // namespace game
