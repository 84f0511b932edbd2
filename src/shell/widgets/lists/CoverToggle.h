#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an object in a layout (a toggle's cover); it has no behaviour of its own.
class CoverToggle : public engine::Component {};

}  // namespace game
