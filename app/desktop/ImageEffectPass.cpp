/*
 * Recolours the image already in the framebuffer by copying it to a texture and drawing that
 * texture back over it. Init builds a program for each table row and must succeed before Apply is
 * of use. Apply looks the program up by the material's shader name, feeds it the float named in
 * the same row, and draws. The copy texture is kept between calls and given new storage when the
 * size changes.
 */
#include "app/desktop/ImageEffectPass.h"

#include "engine/core/Log.h"
#include "engine/scene3d/CameraImageEffect.h"
#include "engine/scene3d/Material.h"

namespace desktop {

namespace {

// One triangle that covers the screen, its corners made from the vertex number: no vertex buffer.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rec. 601 luminance, as the UI's grey pictures.
constexpr const char* kGreyScale = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform float uAmount;
out vec4 fragColour;
void main() {
    vec4 c = texture(uImage, vUv);
    float luminance = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColour = vec4(mix(c.rgb, vec3(luminance), clamp(uAmount, 0.0, 1.0)), c.a);
}
)";

struct EffectRow {
    const char* shader;
    const char* amount;
    const char* fragment;
};

// A new effect is one more row; its fragment shader must name its inputs uImage and uAmount, which
// Apply sets for whichever row it finds.
const EffectRow kEffects[] = {
    {engine::CameraImageEffect::kGreyScaleShader, engine::CameraImageEffect::kLuminosityAmount, kGreyScale},
};

}  // namespace

ImageEffectPass::~ImageEffectPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &image_);
}

bool ImageEffectPass::Init() {
    for (const EffectRow& row : kEffects) {
        auto program =
            std::make_unique<GlProgram>(kVertex, row.fragment, std::string("image effect ") + row.shader);
        if (!program->Id()) return false;
        effects_.push_back({row.shader, row.amount, std::move(program)});
    }
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &image_);
    glBindTexture(GL_TEXTURE_2D, image_);
    // The copy has the image's own size, so each pixel reads exactly one texel and needs no
    // filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const ImageEffectPass::Effect* ImageEffectPass::Find(const std::string& shader) const {
    for (const Effect& effect : effects_)
        if (effect.shader == shader) return &effect;
    return nullptr;
}

void ImageEffectPass::Apply(const engine::Material& material, int width, int height) {
    const Effect* effect = Find(material.Shader());
    if (!effect) {
        engine::Log::WarningOnce("Renderer: no image effect for the shader '" + material.Shader() +
                                 "'; the camera's image is shown unchanged");
        return;
    }
    if (width <= 0 || height <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image_);
    // Images of different sizes passed in turn reallocate at each switch. The null pointer only
    // reserves storage, which the copy then fills.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // A framebuffer cannot be read and drawn at once: the image goes through a copy.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(effect->program->Id());
    glUniform1i(effect->program->Uniform("uImage"), 0);
    glUniform1f(effect->program->Uniform("uAmount"), material.GetFloat(effect->amount));
    // The core profile draws only with a vertex array bound, even one without attributes.
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3); clipping cuts this to the viewport,
    // which the caller must already have matched to the image.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace desktop
