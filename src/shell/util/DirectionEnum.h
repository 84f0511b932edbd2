#pragma once

namespace game {

// Which way a light sweep runs across its button.
enum class DirectionEnum { Left2Right = 0, Right2Left = 1, Top2Bottom = 2, Bottom2Top = 3 };

}  // namespace game
