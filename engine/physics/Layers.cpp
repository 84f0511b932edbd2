/*
 * Looks up and edits one process-wide table of layer names, indexed by layer number. Names stay
 * unique because a new one is searched for before it is stored, so a lookup by name has at most
 * one answer.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
    // Slots not assigned below, such as 3, stay empty, which marks them as unnamed.
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    // Built on first use, so static initialisers elsewhere can already call in.
    static std::array<std::string, Layers::kCount> names = DefaultNames();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return IsValid(layer) ? Names()[static_cast<size_t>(layer)] : std::string();
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Error("Layers::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31; name '" +
                   name + "' not set");
        return false;
    }
    if (!name.empty()) {
        int other = NameToLayer(name);
        // Giving a layer the name it already has is allowed.
        if (other >= 0 && other != layer) {
            Log::Error("Layers::SetLayerName: '" + name + "' already names layer " + std::to_string(other) +
                       "; clear it there first");
            return false;
        }
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

void Layers::ResetNames() { Names() = DefaultNames(); }

}  // namespace engine
