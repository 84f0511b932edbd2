#pragma once

namespace game {

// Component types of the shooting core that object trees described as data may use, with the scene readers
// the models need (renderers, materials, particles, animators).
void RegisterVerararoComponents();

}  // namespace game
