#pragma once

namespace game {

// Registers the platform layer's window and scene component types (the cross-promotion window, the local
// notification component) for templates and scenes described as data.
void RegisterPlatformWindowComponents();

}  // namespace game
