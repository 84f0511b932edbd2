#pragma once

namespace engine {

// Makes every engine component usable in object trees described as data: UI widgets, animators, colliders,
// model stand-ins. The program calls it at start-up, tests before each test; idempotent.
void RegisterEngineComponents();

}  // namespace engine
