#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/UiDrawList.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace desktop {

// Lays out labels with SDL2_ttf and the DejaVu faces (regular, bold, oblique; a wide face for CJK, kana and
// Hangul), breaking lines at '\n' and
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

    // The folder of the faces the window draws with, and the face for the glyphs they lack (CJK, kana,
    // Hangul); empty when that face is not installed.
    static std::string DefaultFolder();
    static std::string DefaultWideFace();
    // False, with the reason logged, when SDL2_ttf cannot start or the regular face cannot be opened.
    bool Open(const std::string& fontFolder, const std::string& wideFace = DefaultWideFace());
    void Layout(const UiText& text, std::vector<Quad>& out);
    // Where Layout puts the label's lines, as one block in screen pixels; needs no GL context.
    engine::Rect Measure(const UiText& text);
    // The label's characters the font has no glyph for (drawn as empty boxes), once each in order.
    std::string MissingGlyphs(const UiText& text);
    // Releases pieces unused for `keepFrames` calls.
    void EndFrame(int keepFrames = 120);
    size_t CachedPieces() const { return pieces_.size(); }

private:
    struct Style {
        int pixels;
        bool bold;
        bool italic;
        bool wide = false;  // the face for what the regular faces lack
        auto operator<=>(const Style&) const = default;
    };
    struct Piece {
        GLuint texture = 0;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    struct Segment {
        std::string text;
        size_t run;
        bool wide = false;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
    };
    Style StyleOf(const UiText& text, const engine::Text::Run& run, bool wide = false) const;
    bool Has(const Style& style, char32_t c);
    // The text cut where the face that draws it changes: (piece, drawn with the wide face).
    std::vector<std::pair<std::string, bool>> Faces(const Style& style, const std::string& text);
    Block Break(const UiText& text);
    TTF_Font* Font(const Style& style);
    int Width(const Style& style, const std::string& text);
    const Piece* Render(const Style& style, const std::string& text);

    std::string folder_;
    bool open_ = false;
    std::map<Style, TTF_Font*> fonts_;
    std::string wideFace_;
    std::map<std::pair<std::string, Style>, Piece> pieces_;
    long long frame_ = 0;
};

}  // namespace desktop
