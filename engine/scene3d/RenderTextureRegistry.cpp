/*
 * Keeps the render target records in one map keyed by name, which every method reaches through
 * Targets(). The map owns the records; callers get plain pointers and must not delete them.
 */
#include "engine/scene3d/RenderTextureRegistry.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Allocated once and never destroyed, so the map can still be used while other static objects are
// torn down at exit.
std::map<std::string, std::unique_ptr<RenderTexture>>& Targets() {
    static auto* targets = new std::map<std::string, std::unique_ptr<RenderTexture>>();
    return *targets;
}

}  // namespace

RenderTexture* RenderTextureRegistry::Create(const std::string& name, int width, int height, int depthBits) {
    if (name.empty() || width < 1 || height < 1) {
        Log::Error("RenderTextureRegistry::Create: target '" + name + "' " + std::to_string(width) + " x " +
                   std::to_string(height) + " refused; give a name and sides of at least 1 pixel");
        return nullptr;
    }
    auto& slot = Targets()[name];
    // An existing record is rewritten in place, so pointers handed out earlier see the new size.
    if (!slot) slot = std::make_unique<RenderTexture>();
    slot->name = name;
    slot->width = width;
    slot->height = height;
    slot->depthBits = depthBits;
    return slot.get();
}

RenderTexture* RenderTextureRegistry::Get(const std::string& name) {
    auto it = Targets().find(name);
    return it == Targets().end() ? nullptr : it->second.get();
}

bool RenderTextureRegistry::Release(const std::string& name) { return Targets().erase(name) > 0; }

// Names come out sorted, as the map orders its keys.
std::vector<std::string> RenderTextureRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, target] : Targets()) names.push_back(name);
    return names;
}

void RenderTextureRegistry::Reset() { Targets().clear(); }

}  // namespace engine
