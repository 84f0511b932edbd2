#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace desktop {

// Screen pixels and texture coordinates, both with the origin at the lower left.
struct UiVertex {
    engine::Vector2 position;
    engine::Vector2 uv;
};

// A label to lay out, read from a Text: its styled runs, where it sits and how big a canvas unit is.
struct UiText {
    std::vector<engine::Text::Run> runs;  // colours with the canvas groups' alpha taken in
    engine::Rect rect;                    // screen pixels
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    float lineSpacing = 1;
    float pixelsPerUnit = 1;  // font sizes are canvas units
    int fontSize = 14;        // for runs that carry none
    float angle = 0;          // degrees anticlockwise about the rectangle's centre, as its objects turn it

    // Where a point of the label laid out upright in `rect` is drawn.
    engine::Vector2 Turned(engine::Vector2 upright) const;
};

// One thing to draw over the 3D view.
struct UiDraw {
    enum class Source { Flat, Image, RenderTexture, Text };
    Source source = Source::Flat;
    std::string texture;  // Image: the picture's resource path; RenderTexture: the target's name
    engine::Color color;  // the tint, its alpha with the canvas groups' taken in
    bool grey = false;
    std::vector<UiVertex> triangles;   // three vertices each; none for text
    std::optional<engine::Rect> clip;  // screen pixels, from the RectMasks above
    UiText text;                       // Source::Text
    // What the draw was built from, for the layout checks; valid until the UI changes.
    const engine::Graphic* graphic = nullptr;
};

// Lists what the UI the engine keeps looks like this frame, back to front: labels standing in the 3D scene
// (a Text under no canvas, as the distance marks), then root canvases by sorting order (a nested canvas that
// overrides sorting counts as a root), each depth-first with later siblings in front. Images come from the
// sprite catalogue: a picture, or a flat rectangle for a sprite without one or an empty sprite; a sprite the
// catalogue does not know is a neutral tile with the name's initial over it (logged once per name). The
// layout places rectangles as if nothing turned, so a turned object swings everything under it round its own
// pivot (a wheel's cells go round with the wheel, their labels too). Main thread; it reads and changes
// nothing.
class UiDrawList {
public:
    static std::vector<UiDraw> Build();

    // Geometry of one image, exposed for the renderer's tests: the triangles of `sprite` (size in sprite
    // pixels, borders left, bottom, right, top) filling `rect` the way the image's settings say.
    struct ImageShape {
        engine::Image::Type type = engine::Image::Type::Simple;
        engine::Image::FillMethod fillMethod = engine::Image::FillMethod::Radial360;
        int fillOrigin = 0;
        bool clockwise = true;
        float fillAmount = 1;
        bool preserveAspect = false;
        engine::Vector2 spriteSize;
        engine::Vector4 border;
        float pixelsPerUnit = 1;
    };
    static std::vector<UiVertex> ImageTriangles(const engine::Rect& rect, engine::Vector2 pivot,
                                                const ImageShape& shape);
};

}  // namespace desktop
