#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class Material;

// The image-effect hook of the camera on the same object: while a material is set, every image the camera
// renders passes through it. Headless nothing is drawn; the hook only keeps the material, so what a renderer
// would apply can be read back. Main thread only.
class CameraImageEffect : public Component {
public:
    // The image-effect shader the renderers know: it mixes each pixel toward its luminance by the material's
    // float kLuminosityAmount (0 keeps the colour, 1 is grey). A material of another shader passes the image
    // unchanged.
    static constexpr const char* kGreyScaleShader = "Hidden/GrayScale";
    static constexpr const char* kLuminosityAmount = "_LuminosityAmount";

    // Whether this platform can pass camera images through a material.
    static bool Supported() { return true; }

    void Set(std::shared_ptr<Material> material) { material_ = std::move(material); }
    const std::shared_ptr<Material>& Get() const { return material_; }
    bool On() const { return material_ != nullptr; }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
