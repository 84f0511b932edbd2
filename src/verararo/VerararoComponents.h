#pragma once

namespace game {

// Component types of the shooting core that object trees described as data may use, and the layer its shot
// ray casts against (kTargetLayer, named "Target"; the target templates put their faces on it).
void RegisterVerararoComponents();

inline constexpr int kTargetLayer = 8;

}  // namespace game
