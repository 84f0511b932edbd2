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
    static constexpr engine::Color kWonScore = engine::Color::FromBytes(0xff, 0xd5, 0x4f);
    static constexpr engine::Color kLostScore = engine::Color::FromBytes(0x9e, 0x9e, 0x9e);

    std::array<engine::Handle<engine::GameObject>, 3> cups, noCups, eff;
    std::array<engine::Handle<engine::Text>, 4> score;

    // Finds "<prefix>Cups/<i>", "<prefix>NoCups/<i>" and "<prefix>Eff/<i>" (i 0-2) and "<prefix>Score/<i>"
    // (i 0-3) under `root`.
    void Bind(engine::GameObject& root, const std::string& prefix);
    // Every cup, empty cup, glow and score hidden, before the sets are revealed.
    void Hide();
    // Set `set` (1-3) shown on both rows: both scores, coloured as won or lost, and a cup to each side whose
    // total is at least the other's, so that a drawn set gives both a cup; with the cup's sound.
    static void Reveal(SetCups& self, SetCups& opp, int set, int selfTotal, int oppTotal);
};

}  // namespace game
