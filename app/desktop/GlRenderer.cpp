/*
 * Draws a frame in two passes: the scene's primitive shapes through each camera, into the screen
 * or a named texture, then the UI's triangles over the screen. Cameras go first because the UI can
 * show the textures they fill. Init has to succeed before Render, and the GL context must be
 * current for both and for the destructor. Colour is cleared once per target and frame, tracked by
 * screenCleared_ and each target's cleared flag, so later cameras draw over earlier ones. GL state
 * carries over between steps, so each pass resets what the next would trip on.
 */
#include "app/desktop/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/PrimitiveMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraImageEffect.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/RenderTextureRegistry.h"

namespace desktop {

namespace {

// Lit per vertex (the shapes are flat-faced or small): a sun from behind the shooter's right shoulder, and a
// sky that lights what faces up a little more. The fragments only pass the colour on, which keeps Mesa's
// software rasteriser fast.
constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColour;
layout(location = 10) in float iLit;
uniform mat4 uViewProjection;
uniform vec3 uSun;
out vec4 vColour;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float light = 0.62 + 0.1 * n.y + 0.38 * max(dot(n, uSun), 0.0);
    vColour = vec4(iColour.rgb * mix(1.0, light, iLit), iColour.a);
}
)";

constexpr const char* kSceneFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// Positions arrive in screen pixels from the bottom left and are mapped to OpenGL's -1 to 1: on a
// screen 1080 wide, x = 270 becomes 270 / 1080 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aGrey;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out float vGrey;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
    vGrey = aGrey;
}
)";

// Grey is taken after the tint, and its weights add up to 1, so white stays white. The flag comes
// with the vertices rather than as a uniform, so grey and coloured pieces can share a draw call.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in float vGrey;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 c = texture(uTexture, vUv) * vColour;
    if (vGrey > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColour = c;
}
)";

// Nine floats, 36 bytes, uploaded as they lie. The order must match the sizes listed in Init and
// locations 0 to 3 of the UI vertex shader.
struct UiGpuVertex {
    float x, y, u, v, r, g, b, a, grey;
};

}  // namespace

// Thirty floats, 120 bytes, uploaded as they lie. The order must match the sizes in DrawInstances
// and locations 2 to 10 of the scene vertex shader. Both matrices are stored column by column.
struct GlRenderer::Instance {
    float model[16];
    float normal[9];
    float colour[4];
    float lit;
};

GlRenderer::GlRenderer() = default;

// The two shader programs are members that go after this body has run, so the context has to stay
// current until the whole object is gone.
GlRenderer::~GlRenderer() {
    for (auto& details : meshes_) {
        for (GpuMesh& m : details) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &white_);
    for (auto& [name, t] : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.colour);
        glDeleteRenderbuffers(1, &t.depth);
    }
}

bool GlRenderer::Init(const std::string& fontFolder) {
    sceneProgram_ = std::make_unique<GlProgram>(kSceneVertex, kSceneFragment, "scene");
    uiProgram_ = std::make_unique<GlProgram>(kUiVertex, kUiFragment, "UI");
    // Failing shaders, fonts or effects end Init before any mesh or buffer is made.
    if (!sceneProgram_->Id() || !uiProgram_->Id()) return false;
    if (!text_.Open(fontFolder) || !effects_.Init()) return false;

    glGenBuffers(1, &instanceBuffer_);
    for (size_t i = 0; i < meshes_.size(); ++i) {
        for (size_t detail = 0; detail < kSegments.size(); ++detail) {
            // The shape's enum value is its index in meshes_, so the values must run from 0
            // without gaps. Detail 0 is the mesh DrawScene picks for shapes that look large, and
            // detail 1 the one for small ones.
            const PrimitiveMesh shape = MakePrimitive(static_cast<engine::Primitive>(i), kSegments[detail]);
            GpuMesh& m = meshes_[i][detail];
            glGenVertexArrays(1, &m.vao);
            // The vertex array records the attribute pointers and the index buffer bound after
            // this, so a draw later needs only to bind it.
            glBindVertexArray(m.vao);
            glGenBuffers(1, &m.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                         shape.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                                  reinterpret_cast<const void*>(sizeof(engine::Vector3)));
            glGenBuffers(1, &m.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(shape.indices.size() * sizeof(uint16_t)),
                         shape.indices.data(), GL_STATIC_DRAW);
            m.count = static_cast<GLsizei>(shape.indices.size());
            // A divisor of 1 moves these attributes on once per instance instead of once per
            // vertex. Their pointers are left to DrawInstances, which fills the buffer they read.
            for (GLuint a = 2; a <= 10; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
    }
    glBindVertexArray(0);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    // Floats in position, texture coordinate, colour and grey; the loop turns them into byte
    // offsets 0, 8, 16 and 32.
    const GLint sizes[4] = {2, 2, 4, 1};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);

    // One white pixel lets untextured pieces use the same shader, as white times the tint is the
    // tint. It also stands in for a texture that cannot be found.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadRgba(white, 1, 1);
    return true;
}

// Finds or makes the off-screen target for a registered name, and gives null when the registry has
// none. A changed size gives the same GL objects new storage, so their names stay valid, but the
// old picture is lost.
GlRenderer::Target* GlRenderer::TargetFor(const std::string& name) {
    const engine::RenderTexture* wanted = engine::RenderTextureRegistry::Get(name);
    if (!wanted) return nullptr;
    Target& t = targets_[name];
    if (t.framebuffer && t.width == wanted->width && t.height == wanted->height) return &t;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.colour);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = wanted->width;
    t.height = wanted->height;
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and the default minifying filter expects mipmaps; without this the
    // texture would count as incomplete when the UI samples it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("Renderer: render texture '" + name + "' cannot be drawn into");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return &t;
}

// Frees targets whose names have left the registry. erase hands back the next entry, so the
// iterator is stepped by hand only past those that stay.
void GlRenderer::ReleaseGoneTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (engine::RenderTextureRegistry::Get(it->first)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.colour);
        glDeleteRenderbuffers(1, &it->second.depth);
        it = targets_.erase(it);
    }
}

void GlRenderer::Render(int width, int height) {
    width_ = width;
    height_ = height;
    screenCleared_ = false;
    ReleaseGoneTargets();
    // A new frame starts with no target cleared, so the first camera on each wipes the last
    // frame's colour.
    for (auto& [name, t] : targets_) t.cleared = false;
    DrawScene(SceneDrawList::Build());
    // The last camera may have left its own texture bound, with a viewport of that texture's size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!screenCleared_) {  // no camera draws to the screen
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    DrawUi(UiDrawList::Build(), width, height);
    text_.EndFrame();
}

void GlRenderer::DrawScene(const std::vector<SceneItem>& items) {
    auto toInstance = [](const SceneItem& item) {
        Instance in{};
        std::copy(item.model.m, item.model.m + 16, in.model);
        // The inverse transpose keeps normals at right angles to their faces under uneven scaling.
        // With x scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the
        // stretched edge (2, -1, 0).
        const engine::Matrix4x4 normal = item.model.Inverse().Transpose();
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) in.normal[c * 3 + r] = normal.Get(r, c);
        }
        in.colour[0] = item.color.r;
        in.colour[1] = item.color.g;
        in.colour[2] = item.color.b;
        in.colour[3] = item.color.a;
        in.lit = item.lit ? 1.0f : 0.0f;
        return in;
    };
    // A mirroring transform turns a shape's faces inside out, so it culls the other side.
    auto mirrored = [](const SceneItem& item) {
        const float* m = item.model.m;
        // The determinant of the upper 3 x 3 part, whose sign tells mirroring: scales of (-1, 1,
        // 1) give -1, while (-1, -1, 1) gives 1, being just a half turn.
        return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                   m[8] * (m[1] * m[6] - m[5] * m[2]) <
               0;
    };
    std::vector<const SceneItem*> opaque, transparent;
    for (const SceneItem& item : items) {
        // All but invisible items are left out, and an alpha of 0.999 or more counts as solid, so
        // rounding does not push a solid shape into the slower sorted pass.
        if (item.color.a <= 1e-3f) continue;
        (item.color.a < 0.999f ? transparent : opaque).push_back(&item);
    }

    glUseProgram(sceneProgram_->Id());
    // Unit length, as the shader takes its dot product with unit normals. A face pointing straight
    // up gets 0.62 + 0.1 + 0.38 * 0.795, about 1.02 times its colour.
    const engine::Vector3 sun = engine::Vector3{0.35f, 0.8f, -0.5f}.Normalized();
    glUniform3f(sceneProgram_->Uniform("uSun"), sun.x, sun.y, sun.z);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        bool* cleared = &screenCleared_;
        int targetWidth = width_, targetHeight = height_;
        if (!camera->TargetTexture().empty()) {
            Target* target = TargetFor(camera->TargetTexture());
            // A camera whose texture is not registered draws nothing, rather than falling back to
            // the screen.
            if (!target) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
            targetWidth = target->width;
            targetHeight = target->height;
            cleared = &target->cleared;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        glViewport(0, 0, targetWidth, targetHeight);
        glClearColor(kSky[0], kSky[1], kSky[2], 1);
        // Depth is cleared for each camera but colour only for the first on a target, so a second
        // camera's shapes land on top of the first one's picture whatever their distance.
        glClear((*cleared ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
        *cleared = true;

        const engine::Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        glUniformMatrix4fv(sceneProgram_->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
        const engine::Vector3 eye = camera->GetTransform().Position();
        // Measured to the shape's origin, the translation in elements 12 to 14. The square is
        // enough for sorting and saves a root.
        auto distance = [&](const SceneItem* item) {
            return (engine::Vector3{item->model.m[12], item->model.m[13], item->model.m[14]} - eye)
                .SqrMagnitude();
        };
        // Near to far, so the depth test turns away most of what lies behind before it is shaded.
        std::vector<const SceneItem*> order = opaque;
        std::sort(order.begin(), order.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
        // How many pixels a unit of size at unit distance covers, for the detail of round shapes.
        const float pixelsAtUnit = static_cast<float>(camera->PixelHeight()) * 0.5f /
                                   std::tan(camera->FieldOfView() * 0.5f * 3.14159265f / 180);
        auto detail = [&](const SceneItem* item) -> size_t {
            // A cube has no curve to refine, so the choice by size is skipped.
            if (item->shape == engine::Primitive::Cube) return 0;
            const float* m = item->model.m;
            // The longest of the three matrix columns, that is, the largest scale along any axis.
            const float size = std::sqrt(
                std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                          m[8] * m[8] + m[9] * m[9] + m[10] * m[10]}));
            // With a 60 degree view 1920 pixels high, pixelsAtUnit is about 1663: a shape of size
            // 0.1 covers some 17 pixels at distance 10 and gets detail 0, but about 8 at distance
            // 20 and gets detail 1. The near plane bounds the divisor when the eye is at the
            // shape's origin.
            const float pixels =
                size * pixelsAtUnit / std::max(std::sqrt(distance(item)), camera->NearClipPlane());
            return pixels > 12 ? 0 : 1;
        };
        // Sorted by shape, detail and mirroring, since each full bucket becomes one instanced
        // draw. Filling from the sorted list keeps near to far within a bucket, though not across
        // them. The 5 must cover every value of Primitive, as the index is not checked.
        std::array<std::array<std::array<std::vector<Instance>, 2>, kSegments.size()>, 5> buckets;
        for (const SceneItem* item : order) {
            buckets[static_cast<size_t>(item->shape)][detail(item)][mirrored(*item) ? 1 : 0].push_back(
                toInstance(*item));
        }
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // The shapes' outward faces turn clockwise on the screen through this view and projection.
        for (int flip = 0; flip < 2; ++flip) {
            glFrontFace(flip ? GL_CCW : GL_CW);
            for (size_t shape = 0; shape < buckets.size(); ++shape) {
                for (size_t d = 0; d < kSegments.size(); ++d) {
                    DrawInstances(static_cast<engine::Primitive>(shape), d,
                                  buckets[shape][d][static_cast<size_t>(flip)]);
                }
            }
        }
        // These come after the solid shapes, whose depths then hide any glass behind them.
        if (!transparent.empty()) {
            // Far to near, each alone, so nearer glass blends over what lies behind it.
            std::vector<const SceneItem*> back = transparent;
            std::sort(back.begin(), back.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
            glEnable(GL_BLEND);
            // Alpha has its own factors so that glass over a solid pixel leaves it solid: 0.5 + 1
            // * (1 - 0.5) = 1, where the colour factors would give 0.75. That matters when the UI
            // blends a camera's texture.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Glass is tested against depth but does not write it, so it cannot cut out other
            // glass that crosses it.
            glDepthMask(GL_FALSE);
            for (const SceneItem* item : back) {
                glFrontFace(mirrored(*item) ? GL_CCW : GL_CW);
                DrawInstances(item->shape, detail(item), {toInstance(*item)});
            }
            // glClear obeys the depth mask, so with it left off the next camera's depth clear
            // would do nothing.
            glDepthMask(GL_TRUE);
        }
        const auto* hook = camera->GetGameObject()->GetComponent<engine::CameraImageEffect>();
        if (hook && hook->Enabled() && hook->On()) {
            // The effect runs once this camera's shapes are all in its target. The scene program
            // and culling are set again afterwards for the next camera.
            effects_.Apply(*hook->Get(), targetWidth, targetHeight);
            glUseProgram(sceneProgram_->Id());
            glEnable(GL_CULL_FACE);
        }
    }
    // The UI pass sets neither of these, and needs both off: its triangles are flat, lie at one
    // depth and are drawn in list order.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Draws all the given instances of one mesh in a single call. The shared buffer gets fresh storage
// each time, so draws already issued keep the data they were given.
void GlRenderer::DrawInstances(engine::Primitive shape, size_t detail,
                               const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    const GpuMesh& mesh = meshes_[static_cast<size_t>(shape)][detail];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    // Four model columns, three normal columns, colour and lit. The offsets run 0, 16, 32, 48, 64,
    // 76, 88, 100 and 116, ending at the 120 bytes of an Instance.
    const GLint sizes[9] = {4, 4, 4, 4, 3, 3, 3, 4, 1};
    size_t offset = 0;
    for (GLuint a = 0; a < 9; ++a) {
        glVertexAttribPointer(2 + a, sizes[a], GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
    // The index type must match the uint16_t that Init uploads.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}

// Collects the whole UI into one vertex array and cuts it into batches, each a range with one
// texture and one clip, then uploads once and draws the batches in order.
void GlRenderer::DrawUi(const std::vector<UiDraw>& draws, int width, int height) {
    struct Batch {
        GLuint texture;
        std::optional<engine::Rect> clip;
        GLsizei first, count;
    };
    std::vector<UiGpuVertex> vertices;
    std::vector<Batch> batches;
    auto add = [&](GLuint texture, const std::optional<engine::Rect>& clip, const UiVertex* v, size_t n,
                   engine::Color c, bool grey) {
        // Only neighbours are merged, because later pieces must cover earlier ones: textures A, A,
        // B, A under one clip make three batches, not two.
        if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip) {
            batches.push_back({texture, clip, static_cast<GLsizei>(vertices.size()), 0});
        }
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back({v[i].position.x, v[i].position.y, v[i].uv.x, v[i].uv.y, c.r, c.g, c.b, c.a,
                                grey ? 1.0f : 0.0f});
        }
        batches.back().count += static_cast<GLsizei>(n);
    };
    std::vector<TextPainter::Quad> quads;
    for (const UiDraw& draw : draws) {
        switch (draw.source) {
            case UiDraw::Source::Text: {
                quads.clear();
                text_.Layout(draw.text, quads);
                for (const auto& q : quads) {
                    const engine::Rect& r = q.rect;  // the texture's first row is the top of the glyphs
                    // Two triangles per glyph. The v coordinate is 1 at the bottom and 0 at the
                    // top, and the corners are turned only after they are laid out.
                    UiVertex v[6] = {{{r.x, r.y}, {0, 1}},           {{r.XMax(), r.y}, {1, 1}},
                                     {{r.XMax(), r.YMax()}, {1, 0}}, {{r.x, r.y}, {0, 1}},
                                     {{r.XMax(), r.YMax()}, {1, 0}}, {{r.x, r.YMax()}, {0, 0}}};
                    for (UiVertex& corner : v) corner.position = draw.text.Turned(corner.position);
                    add(q.texture, draw.clip, v, 6, q.color, false);
                }
                break;
            }
            case UiDraw::Source::Image: {
                const GLuint texture = images_.Texture(draw.texture);
                add(texture ? texture : white_, draw.clip, draw.triangles.data(), draw.triangles.size(),
                    draw.color, draw.grey);
                break;
            }
            case UiDraw::Source::RenderTexture: {
                // Looks without creating, so a render texture that no camera has drawn into shows
                // as white under its tint.
                const auto it = targets_.find(draw.texture);
                add(it != targets_.end() ? it->second.colour : white_, draw.clip, draw.triangles.data(),
                    draw.triangles.size(), draw.color, draw.grey);
                break;
            }
            case UiDraw::Source::Flat:
                add(white_, draw.clip, draw.triangles.data(), draw.triangles.size(), draw.color, draw.grey);
                break;
        }
    }
    if (vertices.empty()) return;
    glUseProgram(uiProgram_->Id());
    glUniform2f(uiProgram_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    // A sampler uniform holds a texture unit's number; 0 goes with GL_TEXTURE0 below.
    glUniform1i(uiProgram_->Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiGpuVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const Batch& b : batches) {
        if (b.clip) {
            // Scissoring takes whole pixels, so the clip is rounded outwards: 10.4 to 20.2 becomes
            // 10 to 21, a width of 11. The sizes stop at 0 because glScissor rejects negative
            // ones.
            const GLint x = static_cast<GLint>(std::floor(b.clip->x)),
                        y = static_cast<GLint>(std::floor(b.clip->y));
            const GLint x1 = static_cast<GLint>(std::ceil(b.clip->XMax())),
                        y1 = static_cast<GLint>(std::ceil(b.clip->YMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, std::max(0, x1 - x), std::max(0, y1 - y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    // glClear obeys the scissor too, so a clip left on would confine the next frame's clearing to
    // its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace desktop
