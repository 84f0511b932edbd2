#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// The reveal of a row of reward cards: card i moves into slot i (taking the slot's place) and shows, one
// card every `step` seconds of game time, the wait after the last included. Run by the window that owns
// both lists, which must outlive the step (a window's own routine does).
engine::Routine ShowCardsInSlots(const std::vector<engine::Handle<engine::GameObject>>& cards,
                                 const std::vector<engine::Handle<engine::GameObject>>& slots, float step);

}  // namespace game
