#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A vertical colour gradient over a label's glyphs. It works on the label's mesh as the renderer builds it:
// six vertices a glyph, in the order top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
// The top three take `colorTop`, the bottom three `colorBottom`; positions and texture coordinates stay.
class TextGradient : public engine::Component {
public:
    struct Vertex {
        engine::Vector3 position;
        std::array<uint8_t, 4> color{255, 255, 255, 255};  // RGBA
        engine::Vector2 uv0;
    };

    engine::Color colorTop = engine::Color::Red();
    engine::Color colorBottom = engine::Color::Green();

    // Called with the label's vertices each time its mesh is rebuilt; a trailing part of fewer than six
    // vertices is left alone.
    void ModifyMesh(std::vector<Vertex>& vertices) const;

    // 0..1 channels to bytes, rounded, out-of-range channels clamped.
    static std::array<uint8_t, 4> ToBytes(engine::Color color);
};

}  // namespace game
