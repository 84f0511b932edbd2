#pragma once

#include <string>

namespace engine {

// An off-screen target a camera can draw into, recorded by name; the renderer allocates the pixels.
struct RenderTexture {
    std::string name;
    int width = 0;
    int height = 0;
    int depthBits = 24;
};

}  // namespace engine
