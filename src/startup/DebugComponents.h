#pragma once

namespace game {

// Registers the developer tools' component types (frame-rate counter, step-task manager, server picker and
// its ad-test toggles) for templates and scenes described as data.
void RegisterDebugComponents();

}  // namespace game
