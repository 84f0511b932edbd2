/*
 * Builds layer bit masks from names or a single index, logging what it cannot resolve and
 * contributing no bit for it.
 */
#include "engine/physics/LayerMask.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace engine {

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask::GetMask: no layer is named '" + std::string(name) +
                       "'; name it with Layers::SetLayerName first");
            continue;
        }
        // With the default names, "Water" (4) and "UI" (5) give 0x10 | 0x20 = 0x30.
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

uint32_t LayerMask::FromLayer(int layer) {
    if (!Layers::IsValid(layer)) {
        Log::Error("LayerMask::FromLayer: layer " + std::to_string(layer) + " is outside 0..31");
        return 0;
    }
    // The shift is unsigned so that layer 31 can use the top bit.
    return 1u << static_cast<unsigned>(layer);
}

}  // namespace engine
