/*
 * Looks up material properties in one map per kind, without inserting on a miss, so reading a
 * property never makes HasProperty true.
 */
#include "engine/scene3d/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
    // Stored outright, so a new material reports having this property, although a missing colour
    // would read as white anyway.
    colors_[kColor] = Color::White();
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

std::string Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return floats_.count(property) || colors_.count(property) || textures_.count(property);
}

}  // namespace engine
