/*
 * Turns a label into positioned, tinted quads and keeps the rendered text in textures between
 * frames. Layout and Measure both ask Break for the lines: it cuts the runs into tokens, picks a
 * face for each stretch of characters, fills lines up to the label's width and measures them.
 * Layout then has Render supply a texture for each segment. Fonts are cached by style and textures
 * by text and style, and EndFrame advances the frame count by which old textures are dropped.
 * Until Open has started SDL2_ttf, Layout, Measure and MissingGlyphs return without work.
 */
#include "app/desktop/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/ImageCache.h"
#include "engine/core/Log.h"
#include "engine/text/TextEncoding.h"

namespace desktop {

namespace {

const char* FaceFile(bool bold, bool italic) {
    if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
    if (bold) return "DejaVuSans-Bold.ttf";
    if (italic) return "DejaVuSans-Oblique.ttf";
    return "DejaVuSans.ttf";
}

// A word with the spaces after it, or a line break, in one style.
struct Token {
    std::string text;
    // Index into the label's runs, so size, weight and colour can be looked up later without
    // copying them.
    size_t run;
    bool newline = false;
};

// Cuts runs where a line may break: "a  b\nc" gives "a  ", "b", a line break and "c". A token does
// not span runs, so a word styled in two halves becomes two tokens and may break between them.
// Spaces at the start of a run form a token of their own.
std::vector<Token> Tokens(const std::vector<engine::Text::Run>& runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({"", r, true});
                ++i;
                continue;
            }
            size_t end = i;
            while (end < s.size() && s[end] != ' ' && s[end] != '\n') ++end;
            while (end < s.size() && s[end] == ' ') ++end;
            out.push_back({s.substr(i, end - i), r, false});
            i = end;
        }
    }
    return out;
}

// The code points of well-formed UTF-8; a byte that starts no sequence is skipped.
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The number of bytes that follow the lead byte, read from its top bits: 0xE4 >> 4 is 14,
        // so two follow. A continuation byte matches none of the patterns and gives -1.
        const int extra = lead < 0x80          ? 0
                          : (lead >> 5) == 6  ? 1
                          : (lead >> 4) == 14 ? 2
                          : (lead >> 3) == 30 ? 3
                                              : -1;
        // Also skips a lead byte whose sequence would run past the end of the string, so the loop
        // below stays inside it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For the bytes C3 A9, C3 & 1F is 3, and
        // 3 << 6 with the low six bits of A9 (0x29) gives 0xE9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TextPainter::TextPainter() = default;

// Deletes textures, so the GL context must still be current. Fonts are closed before TTF_Quit, and
// the null entries left by faces that did not open are passed over.
TextPainter::~TextPainter() {
    for (auto& [key, piece] : pieces_) glDeleteTextures(1, &piece.texture);
    for (auto& [style, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (open_) TTF_Quit();
}

std::string TextPainter::DefaultFolder() { return GAME_FONT_DIR; }

std::string TextPainter::DefaultWideFace() { return GAME_WIDE_FONT; }

bool TextPainter::Open(const std::string& fontFolder, const std::string& wideFace) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("Renderer: SDL2_ttf does not start: ") + TTF_GetError());
        return false;
    }
    // Set before the face is tried, so the destructor still pairs TTF_Init with TTF_Quit when the
    // face is missing.
    open_ = true;
    folder_ = fontFolder;
    wideFace_ = wideFace;
    if (!Font({14, false, false})) return false;
    return true;
}

// Opens a style's font on first use and remembers the result, null included, so a missing face is
// tried and logged once per style. Callers have to cope with null.
TTF_Font* TextPainter::Font(const Style& style) {
    if (auto it = fonts_.find(style); it != fonts_.end()) return it->second;
    const std::string file = style.wide ? wideFace_ : folder_ + "/" + FaceFile(style.bold, style.italic);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), style.pixels);
    // The wide face is a single file, so its bold and italic are synthesised by SDL2_ttf rather
    // than loaded from files of their own.
    if (font && style.wide) TTF_SetFontStyle(font, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    // An empty wide face name means none is installed, which is allowed and not worth an error.
    if (!font && !(style.wide && file.empty())) {
        engine::Log::Error("Renderer: font \"" + file + "\" does not open: " + TTF_GetError() +
                           (style.wide ? "; install fonts-wqy-microhei (./x setup)" : "; install fonts-dejavu-core (./x setup)"));
    }
    fonts_[style] = font;
    return font;
}

int TextPainter::Width(const Style& style, const std::string& text) {
    TTF_Font* font = Font(style);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Returns the cached texture for this text and style, or renders and uploads it. The colour is not
// part of the key, since the text is rendered white and tinted later. The pointer refers to a map
// entry and holds until EndFrame erases it; null means no font, no text or a failed render.
const TextPainter::Piece* TextPainter::Render(const Style& style, const std::string& text) {
    const auto key = std::make_pair(text, style);
    if (auto it = pieces_.find(key); it != pieces_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(style);
    if (!font || text.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // R, G, B, A bytes
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    Piece piece;
    piece.width = rgba->w;
    piece.height = rgba->h;
    piece.lastUsed = frame_;
    // A surface's pitch may be larger than its width times four, and UploadRgba is given no pitch,
    // so the rows are copied without padding.
    std::vector<unsigned char> rows(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const unsigned char*>(rgba->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        std::copy(
            src, src + static_cast<size_t>(rgba->w) * 4,
            rows.begin() + static_cast<long>(static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4));
    }
    SDL_FreeSurface(rgba);
    piece.texture = UploadRgba(rows.data(), piece.width, piece.height);
    return &(pieces_[key] = piece);
}

// The run's own size wins over the label's when it is above zero. Size 14 at 1.5 pixels per unit
// gives 21 pixels; a result that rounds to 0 is raised to 1.
TextPainter::Style TextPainter::StyleOf(const UiText& text, const engine::Text::Run& run, bool wide) const {
    const int size = run.fontSize > 0 ? run.fontSize : text.fontSize;
    return Style{std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * text.pixelsPerUnit))),
                 run.bold, run.italic, wide};
}

bool TextPainter::Has(const Style& style, char32_t c) {
    TTF_Font* font = Font(style);
    // The glyph query takes 16 bits, so a code point above 0xffff counts as not provided instead
    // of being cut to another character.
    return font && c <= 0xffff && TTF_GlyphIsProvided(font, static_cast<Uint16>(c));
}

// "Go" followed by two ideographs the regular face lacks gives ("Go", false) and the ideographs
// with true. Joining the pieces restores the decoded text.
std::vector<std::pair<std::string, bool>> TextPainter::Faces(const Style& style, const std::string& text) {
    std::vector<std::pair<std::string, bool>> out;
    Style wide = style;
    wide.wide = true;
    for (char32_t c : CodePoints(text)) {
        // The wide face draws what the regular one lacks (CJK, kana, Hangul) where it has the glyph.
        const bool useWide = c > 0x7f && !Has(style, c) && Has(wide, c);
        // Opens a piece at the first character and wherever the face changes. A character neither
        // face has stays with the regular one.
        if (out.empty() || out.back().second != useWide) out.emplace_back(std::string(), useWide);
        engine::TextEncoding::AppendUtf8(out.back().first, c);
    }
    return out;
}

// Works in two passes: the first places tokens greedily, the second trims and measures the
// finished lines. A token wider than the label goes on an empty line as it is and overflows.
TextPainter::Block TextPainter::Break(const UiText& text) {
    Block block;
    std::vector<Line>& lines = block.lines;
    // There is at least one line, so even an empty label has a height.
    lines.emplace_back();
    const float maxWidth = text.rect.width;
    for (const Token& token : Tokens(text.runs)) {
        if (token.newline) {
            lines.emplace_back();
            continue;
        }
        const Style style = StyleOf(text, text.runs[token.run]);
        const auto faces = Faces(style, token.text);
        int width = 0;
        for (const auto& [piece, wide] : faces) width += Width(StyleOf(text, text.runs[token.run], wide), piece);
        // Spaces at a token's end do not count against the edge: with 80 of 100 pixels used, a
        // token of 25 with 5 of trailing space still fits.
        const int trailing = Width(style, token.text) - Width(style, TrimRight(token.text));
        Line* line = &lines.back();
        if (!line->segments.empty() && static_cast<float>(line->width + width - trailing) > maxWidth) {
            lines.emplace_back();
            line = &lines.back();
        }
        for (const auto& [piece, wide] : faces) {
            // Neighbouring tokens of one run and face join into one segment, so they are rendered
            // as one texture.
            if (!line->segments.empty() && line->segments.back().run == token.run && line->segments.back().wide == wide) {
                line->segments.back().text += piece;
            } else {
                line->segments.push_back({piece, token.run, wide});
            }
        }
        line->width += width;
    }
    // Gives a line without segments, such as a blank one, the height of the label's own font size.
    const Style base = StyleOf(text, engine::Text::Run{"", {}, false, false, text.fontSize});
    for (Line& line : lines) {
        if (!line.segments.empty()) line.segments.back().text = TrimRight(line.segments.back().text);
        // The running sum served the break decision. Measuring the joined, trimmed segments again
        // gives the width that alignment uses.
        line.width = 0;
        for (const Segment& s : line.segments) line.width += Width(StyleOf(text, text.runs[s.run], s.wide), s.text);
        std::vector<Style> styles;
        for (const Segment& s : line.segments) styles.push_back(StyleOf(text, text.runs[s.run], s.wide));
        if (styles.empty()) styles.push_back(base);
        for (const Style& style : styles) {
            if (TTF_Font* font = Font(style)) {
                // The tallest ascent sets the baseline that all pieces of the line share.
                line.ascent = std::max(line.ascent, TTF_FontAscent(font));
                line.height = std::max(
                    line.height, static_cast<int>(std::lround(TTF_FontLineSkip(font) * text.lineSpacing)));
            }
        }
        block.height += line.height;
        block.width = std::max(block.width, line.width);
    }
    return block;
}

engine::Rect TextPainter::Measure(const UiText& text) {
    if (!open_) return {};
    const Block block = Break(text);
    const float hf = engine::HorizontalFraction(text.alignment),
                vf = engine::VerticalFraction(text.alignment);
    // The y axis points up, so YMax is the top edge. With a rectangle from 100 to 200, a block 40
    // high and a fraction of 0.5, the top is 200 - 60 * 0.5 = 170. A block taller than the
    // rectangle makes the difference negative and overflows it. Layout repeats this formula, so
    // change both together.
    const float top = text.rect.YMax() - (text.rect.height - static_cast<float>(block.height)) * vf;
    return engine::Rect{text.rect.x + (text.rect.width - static_cast<float>(block.width)) * hf,
                        top - static_cast<float>(block.height), static_cast<float>(block.width),
                        static_cast<float>(block.height)};
}

std::string TextPainter::MissingGlyphs(const UiText& text) {
    std::string missing;
    if (!open_) return missing;
    for (const engine::Text::Run& run : text.runs) {
        const Style style = StyleOf(text, run);
        for (char32_t c : CodePoints(run.text)) {
            // Line breaks and other control characters are not drawn, and Has cannot judge code
            // points above 0xffff.
            if (c < 0x20 || c > 0xffff) continue;
            if (!Has(style, c) && !Has(StyleOf(text, run, true), c)) engine::TextEncoding::AppendUtf8(missing, c);
        }
    }
    return missing;
}

// Appends to `out` without clearing it. The quads are upright; the label's angle is not applied
// here.
void TextPainter::Layout(const UiText& text, std::vector<Quad>& out) {
    if (!open_) return;
    const Block block = Break(text);
    const float hf = engine::HorizontalFraction(text.alignment),
                vf = engine::VerticalFraction(text.alignment);
    float top = text.rect.YMax() - (text.rect.height - static_cast<float>(block.height)) * vf;
    for (const Line& line : block.lines) {
        float x = text.rect.x + (text.rect.width - static_cast<float>(line.width)) * hf;
        for (const Segment& s : line.segments) {
            const engine::Text::Run& run = text.runs[s.run];
            const Style style = StyleOf(text, run, s.wide);
            const Piece* piece = Render(style, s.text);
            if (!piece) {  // spaces only: nothing to show, but they take their room
                x += static_cast<float>(Width(style, s.text));
                continue;
            }
            TTF_Font* font = Font(style);
            // Lowers a piece with a smaller ascent onto the shared baseline: in a line with ascent
            // 20, a piece with ascent 12 starts 8 pixels lower.
            const float pieceTop = top - static_cast<float>(line.ascent - (font ? TTF_FontAscent(font) : 0));
            // Positions are rounded to whole pixels so that texels fall on pixels and the glyphs
            // stay sharp.
            out.push_back(
                {piece->texture,
                 engine::Rect{std::round(x), std::round(pieceTop) - static_cast<float>(piece->height),
                              static_cast<float>(piece->width), static_cast<float>(piece->height)},
                 run.color});
            x += static_cast<float>(piece->width);
        }
        top -= static_cast<float>(line.height);
    }
}

// With 120, a piece last used at frame 10 goes when the count reaches 131. Quads from Layout hold
// texture names without owning them, so draw them before this call. Needs the GL context; fonts
// stay open.
void TextPainter::EndFrame(int keepFrames) {
    ++frame_;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
