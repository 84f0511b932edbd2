#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// What the match windows draw alike while they search for an opponent and fill the pot. Main thread.
namespace MatchSearchArt {

inline constexpr float kDotSeconds = 0.6f;

// The dots after the searching caption: "", ".", ". ." and ". . ." in turn, the first at once and each
// following one kDotSeconds later, until the owner stops the routine.
engine::Routine Dots(engine::Handle<engine::Text> text);
// Loops the clip "music/" + `clip` on `source` (may be null) when sound effects are on and it is not
// playing already.
void Loop(engine::AudioSource* source, const char* clip);
// Rolls the number of `text` (through its NumberChange) from `from` to `to` in `seconds`, no tail.
void Roll(const engine::Handle<engine::Text>& text, int64_t from, int64_t to, float seconds);
// `value` as "{0:N0}" in the current culture.
std::string Grouped(int64_t value);

}  // namespace MatchSearchArt

}  // namespace game
