#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene3d/RenderTexture.h"

namespace engine {

// The named render targets. Pointers stay valid until that name is released or the registry is reset.
// Main thread only.
class RenderTextureRegistry {
public:
    // Creates the target, or resizes the one of that name. An empty name or a side below 1 is refused
    // with a logged error (null).
    static RenderTexture* Create(const std::string& name, int width, int height, int depthBits = 24);
    // Null when no target has that name.
    static RenderTexture* Get(const std::string& name);
    static bool Release(const std::string& name);
    static std::vector<std::string> Names();
    static void Reset();
};

}  // namespace engine
