#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/UiDrawList.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Lays out labels with SDL2_ttf and the DejaVu faces (regular, bold, oblique), breaking lines at '\n' and
// between words that would pass the label's right edge, and aligning the block in its rectangle (text may
// overflow it). Each piece of one style on a line is rendered once, white, into a texture that the renderer
// tints; pieces not drawn for a while are released. Needs a current GL context; main thread.
class TextPainter {
public:
    struct Quad {
        GLuint texture;
        engine::Rect rect;  // screen pixels; the texture's rows run top first
        engine::Color color;
    };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False, with the reason logged, when SDL2_ttf cannot start or the regular face cannot be opened.
    bool Open(const std::string& fontFolder);
    void Layout(const UiText& text, std::vector<Quad>& out);
    // Releases pieces unused for `keepFrames` calls.
    void EndFrame(int keepFrames = 120);
    size_t CachedPieces() const { return pieces_.size(); }

private:
    struct Style {
        int pixels;
        bool bold;
        bool italic;
        auto operator<=>(const Style&) const = default;
    };
    struct Piece {
        GLuint texture = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    TTF_Font* Font(const Style& style);
    int Width(const Style& style, const std::string& text);
    const Piece* Render(const Style& style, const std::string& text);

    std::string folder_;
    bool open_ = false;
    std::map<Style, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool, bool>, Piece> pieces_;
    long long frame_ = 0;
};

}  // namespace desktop
