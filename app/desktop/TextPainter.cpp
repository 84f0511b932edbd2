#include "app/desktop/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/ImageCache.h"
#include "engine/core/Log.h"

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
    size_t run;
    bool newline = false;
};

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

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TextPainter::TextPainter() = default;

TextPainter::~TextPainter() {
    for (auto& [key, piece] : pieces_) glDeleteTextures(1, &piece.texture);
    for (auto& [style, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (open_) TTF_Quit();
}

bool TextPainter::Open(const std::string& fontFolder) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("Renderer: SDL2_ttf does not start: ") + TTF_GetError());
        return false;
    }
    open_ = true;
    folder_ = fontFolder;
    if (!Font({14, false, false})) return false;
    return true;
}

TTF_Font* TextPainter::Font(const Style& style) {
    if (auto it = fonts_.find(style); it != fonts_.end()) return it->second;
    const std::string file = folder_ + "/" + FaceFile(style.bold, style.italic);
    TTF_Font* font = TTF_OpenFont(file.c_str(), style.pixels);
    if (!font) {
        engine::Log::Error("Renderer: font \"" + file + "\" does not open: " + TTF_GetError() +
                           "; install fonts-dejavu-core (./x setup)");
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

const TextPainter::Piece* TextPainter::Render(const Style& style, const std::string& text) {
    const auto key = std::make_tuple(text, style.pixels, style.bold, style.italic);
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

void TextPainter::Layout(const UiText& text, std::vector<Quad>& out) {
    if (!open_) return;
    auto styleOf = [&](const engine::Text::Run& run) {
        const int size = run.fontSize > 0 ? run.fontSize : text.fontSize;
        return Style{
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * text.pixelsPerUnit))),
            run.bold, run.italic};
    };
    struct Segment {
        std::string text;
        size_t run;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
        int ascent = 0;
        int height = 0;
    };
    std::vector<Line> lines(1);
    const float maxWidth = text.rect.width;
    for (const Token& token : Tokens(text.runs)) {
        if (token.newline) {
            lines.emplace_back();
            continue;
        }
        const Style style = styleOf(text.runs[token.run]);
        const int width = Width(style, token.text);
        const int trimmed = Width(style, TrimRight(token.text));
        Line* line = &lines.back();
        if (!line->segments.empty() && static_cast<float>(line->width + trimmed) > maxWidth) {
            lines.emplace_back();
            line = &lines.back();
        }
        if (!line->segments.empty() && line->segments.back().run == token.run) {
            line->segments.back().text += token.text;
        } else {
            line->segments.push_back({token.text, token.run});
        }
        line->width += width;
    }
    int blockHeight = 0;
    const Style base = styleOf(engine::Text::Run{"", {}, false, false, text.fontSize});
    for (Line& line : lines) {
        if (!line.segments.empty()) line.segments.back().text = TrimRight(line.segments.back().text);
        line.width = 0;
        for (const Segment& s : line.segments) line.width += Width(styleOf(text.runs[s.run]), s.text);
        const std::vector<Style> styles = [&] {
            std::vector<Style> v;
            for (const Segment& s : line.segments) v.push_back(styleOf(text.runs[s.run]));
            if (v.empty()) v.push_back(base);
            return v;
        }();
        for (const Style& style : styles) {
            if (TTF_Font* font = Font(style)) {
                line.ascent = std::max(line.ascent, TTF_FontAscent(font));
                line.height = std::max(
                    line.height, static_cast<int>(std::lround(TTF_FontLineSkip(font) * text.lineSpacing)));
            }
        }
        blockHeight += line.height;
    }
    const float hf = engine::HorizontalFraction(text.alignment),
                vf = engine::VerticalFraction(text.alignment);
    float top = text.rect.YMax() - (text.rect.height - static_cast<float>(blockHeight)) * vf;
    for (const Line& line : lines) {
        float x = text.rect.x + (text.rect.width - static_cast<float>(line.width)) * hf;
        for (const Segment& s : line.segments) {
            const engine::Text::Run& run = text.runs[s.run];
            const Style style = styleOf(run);
            const Piece* piece = Render(style, s.text);
            if (!piece) {  // spaces only: nothing to show, but they take their room
                x += static_cast<float>(Width(style, s.text));
                continue;
            }
            TTF_Font* font = Font(style);
            const float pieceTop = top - static_cast<float>(line.ascent - (font ? TTF_FontAscent(font) : 0));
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
