#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace engine {

// What a renderer draws a sub-mesh with: a shader name and named properties. The main colour is the colour
// property "_Color" and the main texture the texture property "_MainTex". Renderers share materials through
// shared_ptr; Clone() makes the per-model copy that tinting must not leak from. Main thread only.
class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name = "", std::string shader = "Standard");
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    Color GetColor() const { return GetColor(kColor); }
    void SetColor(Color color) { SetColor(kColor, color); }
    std::string MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::string texture) { SetTexture(kMainTexture, std::move(texture)); }

    // Missing properties read as 0, white and empty.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    std::string GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::string texture) {
        textures_[property] = std::move(texture);
    }
    // Any kind of property by that name.
    bool HasProperty(const std::string& property) const;

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
};

}  // namespace engine
