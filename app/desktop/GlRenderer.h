#pragma once

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/ImageCache.h"
#include "app/desktop/ImageEffectPass.h"
#include "app/desktop/SceneDrawList.h"
#include "app/desktop/TextPainter.h"
#include "app/desktop/UiDrawList.h"

namespace desktop {

// Draws what the engine keeps, with OpenGL 3.3 core: every camera's view of the scene (lowest depth first,
// into its render texture when it has one, else onto the screen, then through the camera's image effect when
// one is on), then the UI over the screen. Shapes are
// flat-coloured and lit by one fixed sun and the sky; the first camera on a target clears it to the sky
// colour. Round shapes are coarse, and coarser still when small on the screen: Mesa's software rasteriser
// pays for every triangle on every tile it crosses. It reads engine state and changes none. Needs the GL
// context current on the main thread for its whole life.
class GlRenderer {
public:
    static constexpr float kSky[3] = {0.56f, 0.74f, 0.9f};

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False, with the reason logged, when the shaders or the fonts are not usable.
    bool Init(const std::string& fontFolder);
    // One frame into the default framebuffer, `width` x `height` pixels.
    void Render(int width, int height);

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    struct Target {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
        bool cleared = false;  // in this frame
    };
    struct Instance;

    void DrawScene(const std::vector<SceneItem>& items);
    void DrawInstances(engine::Primitive shape, size_t detail, const std::vector<Instance>& instances);
    void DrawUi(const std::vector<UiDraw>& draws, int width, int height);
    Target* TargetFor(const std::string& name);
    void ReleaseGoneTargets();

    std::unique_ptr<GlProgram> sceneProgram_;
    std::unique_ptr<GlProgram> uiProgram_;
    static constexpr std::array<int, 2> kSegments = {8, 6};  // round a shape's axis, by how small it looks
    std::array<std::array<GpuMesh, kSegments.size()>, 5> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLuint uiVao_ = 0, uiBuffer_ = 0;
    GLuint white_ = 0;
    std::map<std::string, Target> targets_;
    ImageCache images_;
    TextPainter text_;
    ImageEffectPass effects_;
    int width_ = 0, height_ = 0;
    bool screenCleared_ = false;
};

}  // namespace desktop
