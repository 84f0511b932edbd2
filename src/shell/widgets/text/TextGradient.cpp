/*
 * Colours glyph quads by overwriting vertex colours in place, with both colours converted to bytes
 * once per call.
 */
#include "src/shell/widgets/text/TextGradient.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr size_t kGlyphVertices = 6;

// Clamping comes first so the result fits a byte: 0.5 gives 127.5 and rounds to 128, 1.7 gives
// 255.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::array<uint8_t, 4> TextGradient::ToBytes(engine::Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

void TextGradient::ModifyMesh(std::vector<Vertex>& vertices) const {
    const std::array<uint8_t, 4> top = ToBytes(colorTop);
    const std::array<uint8_t, 4> bottom = ToBytes(colorBottom);
    // Adding to the index avoids unsigned wrap-around on short input; 14 vertices colour two
    // glyphs and leave two untouched.
    for (size_t i = 0; i + kGlyphVertices <= vertices.size(); i += kGlyphVertices) {
        vertices[i + 0].color = top;
        vertices[i + 1].color = top;
        vertices[i + 2].color = bottom;
        vertices[i + 3].color = bottom;
        vertices[i + 4].color = bottom;
        vertices[i + 5].color = top;
    }
}

}  // namespace game
