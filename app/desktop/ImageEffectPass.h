#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "engine/EngineFwd.h"

namespace desktop {

// A camera's image effect (engine::CameraImageEffect) on the desktop: the image the camera has just drawn
// into the bound framebuffer is copied out and drawn back through the program of the material's shader, one
// full-screen triangle. The shaders it knows are a table, each with the material float it reads; a material
// of another shader leaves the image as it is (logged once). Needs the GL context current on the main
// thread for its whole life.
class ImageEffectPass {
public:
    ImageEffectPass() = default;
    ~ImageEffectPass();
    ImageEffectPass(const ImageEffectPass&) = delete;
    ImageEffectPass& operator=(const ImageEffectPass&) = delete;

    // False, with the reason logged, when a program does not build.
    bool Init();
    // Passes the `width` x `height` image of the bound framebuffer through `material`. Leaves blending,
    // depth test and culling off and the program unbound.
    void Apply(const engine::Material& material, int width, int height);

private:
    struct Effect {
        std::string shader;
        std::string amount;  // the material float the program reads as uAmount
        std::unique_ptr<GlProgram> program;
    };
    const Effect* Find(const std::string& shader) const;

    std::vector<Effect> effects_;
    GLuint vao_ = 0;
    GLuint image_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace desktop
