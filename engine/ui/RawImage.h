#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/core/Rect.h"

namespace engine {

// A picture straight from a texture (a language picture, a camera feed), by name or by the back end's id.
// Main thread only.
class RawImage : public Graphic {
public:
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }
    int TextureId() const { return textureId_; }
    void SetTextureId(int id) { textureId_ = id; }
    // The part of the texture shown, in texture fractions.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

private:
    std::string texture_;
    int textureId_ = 0;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
