#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace game {

// One player's set results on a match's result screen: the cup, the empty cup and the cup's glow of each of
// the three sets, and the score of each set and of the shoot-off.
struct SetCups {
    std::array<engine::Handle<engine::GameObject>, 3> cups, noCups, eff;
    std::array<engine::Handle<engine::Text>, 4> score;

    // Finds "<prefix>Cups/<i>", "<prefix>NoCups/<i>" and "<prefix>Eff/<i>" (i 0-2) and "<prefix>Score/<i>"
    // (i 0-3) under `root`.
    void Bind(engine::GameObject& root, const std::string& prefix);
    // Set `set` (1-3) shown on both rows: both scores, coloured as won or lost, and a cup to each side whose
    // total is at least the other's, so that a drawn set gives both a cup; with the cup's sound.
    static void Reveal(SetCups& self, SetCups& opp, int set, int selfTotal, int oppTotal, engine::Color won,
                       engine::Color lost);
};

}  // namespace game
