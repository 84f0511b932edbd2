#pragma once

namespace game {

// Quality of an equipment category.
enum class EquipQuality { Normal = 1, Rare = 2, Epic = 3, Legend = 4 };

}  // namespace game
