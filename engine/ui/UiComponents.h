#pragma once

namespace engine {

// Makes the UI widgets usable in object trees described as data (see engine/core/Prefab.h). Idempotent.
void RegisterUiComponents();

}  // namespace engine
