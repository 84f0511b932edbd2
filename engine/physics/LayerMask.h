#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of layers as a bit mask: bit n stands for layer n.
class LayerMask {
public:
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr uint32_t kNothing = 0u;
    // Everything but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    // The mask of the named layers. An unknown name is logged and left out, so a typo never widens a query.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // 0 (with a logged error) for a layer outside 0..31.
    static uint32_t FromLayer(int layer);
    static bool Contains(uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
    }
};

}  // namespace engine
