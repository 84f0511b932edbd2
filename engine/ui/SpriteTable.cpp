#include "engine/ui/SpriteTable.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::map<std::string, Vector2>& Sizes() {
    static std::map<std::string, Vector2> sizes;
    return sizes;
}

}  // namespace

bool SpriteTable::Register(const std::string& name, Vector2 size) {
    if (name.empty() || !(size.x >= 0) || !(size.y >= 0)) {
        Log::Warning("SpriteTable: sprite '" + name + "' refused; it needs a name and a non-negative size");
        return false;
    }
    Sizes()[name] = size;
    return true;
}

std::optional<Vector2> SpriteTable::Size(const std::string& name) {
    auto it = Sizes().find(name);
    if (it == Sizes().end()) return std::nullopt;
    return it->second;
}

void SpriteTable::Clear() { Sizes().clear(); }

}  // namespace engine
