#pragma once

namespace game {

// Component types of the shooting core that object trees described as data may use.
void RegisterVerararoComponents();

}  // namespace game
