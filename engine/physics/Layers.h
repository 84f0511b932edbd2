#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names. Layers 0..31 are always valid; only the names are configurable.
// Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names its own
// layers at start-up. Main thread only.
class Layers {
public:
    static constexpr int kCount = 32;

    // -1 for a name that no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // Refuses (with a logged error) a layer outside 0..31 or a name another layer already carries.
    // An empty name clears the layer's name.
    static bool SetLayerName(int layer, std::string name);
    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    // Back to the defaults above.
    static void ResetNames();
};

}  // namespace engine
