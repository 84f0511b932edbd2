#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/data/tables/Category.h"
#include "src/data/tables/GameData.h"
#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/BusRecorder.h"

namespace rewards_test {

// The reward windows' game: the real UI and templates, sound effects on, and a small equipment table:
// bow 101 (Rare, 10 levels), bow 102 (Legend, 5 levels), arrow 201 (Epic) and sight 301 (Normal), each
// level needing 20 cards but the last, which needs 0.
class RewardsTest : public shell_test::ShellUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records the named bus messages from now on.
    void Record(std::vector<std::string> names);
    // Owns `category` at `level` with `exp` cards.
    static void Own(int category, int level, int exp);
    bool Entered(game::UIWindowName name);
    bool Showing(game::UIWindowName name) { return ui().IsWindowInShowing(name); }
    static std::string TextAt(engine::GameObject* root, const char* path);
    static bool ActiveAt(engine::GameObject* root, const char* path);

    std::unique_ptr<testing_support::BusRecorder> bus;
};

}  // namespace rewards_test
