#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Sprites are names; this table knows the pixel size of those that were registered (by the resource loader,
// or a test), for Image::SetNativeSize. Main thread only.
class SpriteTable {
public:
    // Sizes must be non-negative; a bad one or an empty name is refused with a log line.
    static bool Register(const std::string& name, Vector2 size);
    static std::optional<Vector2> Size(const std::string& name);
    static bool Has(const std::string& name) { return Size(name).has_value(); }
    static void Clear();
};

}  // namespace engine
