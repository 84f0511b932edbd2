#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "src/data/cache/RankCellData.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/ServerTest.h"

namespace rank_test {

// Ranking rows on the loopback server: the real UI root, window table and templates, a logged-in local
// player "me" called "MyName", English and Chinese texts of the row terms, and a list's visible window
// ("viewport", 1000 x 800) holding its scrolling content ("content").
class RankTest : public testing_support::ServerTest {
protected:
    static constexpr const char* kLadderRow = "prefab/ui/rank/LadderCell";
    static constexpr const char* kRankRow = "prefab/ui/rank/RankCell_3";

    void SetUp() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    // A row made from the template at `path` under the content, given `data`, after its first frame.
    template <class T>
    T* MakeRow(const char* path, const game::RankCellData& data);
    static game::RankCellData Row(const std::string& userId, const std::string& userName);
    static std::string TextAt(engine::GameObject* root, const char* path);
    static std::string SpriteAt(engine::GameObject* root, const char* path);

    engine::GameObject* viewport = nullptr;
    engine::GameObject* content = nullptr;
};

}  // namespace rank_test
