#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// What a sprite name stands for: its pixel size, and either a picture (a resource path such as
// "sprites/rounded.png", tinted by `color`) or, without one, a flat rectangle of `color`. `border` is the
// part of each edge a sliced image keeps unstretched, in sprite pixels: left, bottom, right, top.
struct SpriteInfo {
    Vector2 size;
    std::string image;
    Color color = Color::White();
    Vector4 border;
};

// Sprites are names; this table knows those that were registered (by the sprite catalogue at start-up, or a
// test): their size for Image::SetNativeSize and their look for a renderer. A catalogue key ending in '*'
// stands for every name with that prefix that has no row of its own. Main thread only.
class SpriteTable {
public:
    // Sizes must be non-negative; a bad one or an empty name is refused with a log line.
    static bool Register(const std::string& name, Vector2 size);
    // Also refuses an image path that is absolute or climbs out of the resources folder, and borders that
    // are negative or wider than the sprite.
    static bool RegisterSprite(const std::string& name, SpriteInfo info);
    static std::optional<SpriteInfo> Find(std::string_view name);
    static std::optional<Vector2> Size(std::string_view name);
    static bool Has(std::string_view name) { return Find(name).has_value(); }
    static void Clear();

    // The sprite catalogue, a JSON text asset of the resource store: {"name": {"size": [w, h], "image":
    // path, "color": "#rrggbb[aa]", "border": [l, b, r, t]}, ...}, only "size" required. Answers an empty
    // text on success, otherwise the fault (then nothing of the catalogue is registered).
    static std::string LoadCatalogue(const std::string& path);
    static std::string LoadCatalogueText(std::string_view json);
};

}  // namespace engine
