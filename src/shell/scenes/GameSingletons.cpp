/*
 * Collects reset callbacks in one list and runs them in the order they were registered.
 */
#include "src/shell/scenes/GameSingletons.h"

#include <vector>

namespace game {

namespace {

std::vector<std::function<void()>>& Resets() {
    // Built on first use, so a registration made during another source file's static
    // initialisation finds the list ready.
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void GameSingletons::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void GameSingletons::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace game
