#pragma once

namespace game {

// Registers the duel components that templates name.
void RegisterDuelComponents();

}  // namespace game
