#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `s` at `i`, advancing `i`; a malformed sequence is one replacement character per byte.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

// Applies the tag `body` (between '<' and '>') to `style`; false when it is not a tag we know, or closes
// nothing, so that it is shown as text.
bool ApplyTag(std::string_view body, Style& style) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    const size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (closing) {
        if (eq != std::string_view::npos) return false;
        if (name == "color" && !style.colors.empty()) return style.colors.pop_back(), true;
        if (name == "size" && !style.sizes.empty()) return style.sizes.pop_back(), true;
        if (name == "b" && style.bold > 0) return --style.bold, true;
        if (name == "i" && style.italic > 0) return --style.italic, true;
        return false;
    }
    if (name == "color") {
        auto color = Text::ParseColor(value);
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (name == "size") {
        if (value.empty() || value.size() > 4) return false;
        int size = 0;
        for (char c : value) {
            if (c < '0' || c > '9') return false;
            size = size * 10 + (c - '0');
        }
        if (size <= 0) return false;
        style.sizes.push_back(size);
        return true;
    }
    if (eq != std::string_view::npos) return false;
    if (name == "b") return ++style.bold, true;
    if (name == "i") return ++style.italic, true;
    return false;
}

}  // namespace

void Text::SetFontSize(int size) { fontSize_ = std::max(1, size); }

std::vector<Text::Run> Text::Runs() const {
    std::vector<Run> runs;
    Style style;
    const auto append = [&](std::string_view piece) {
        Run run{std::string(piece), style.colors.empty() ? GetColor() : style.colors.back(), style.bold > 0,
                style.italic > 0, style.sizes.empty() ? fontSize_ : style.sizes.back()};
        if (!runs.empty()) {
            Run& last = runs.back();
            if (last.color == run.color && last.bold == run.bold && last.italic == run.italic &&
                last.fontSize == run.fontSize) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    };
    const std::string_view s = text_;
    size_t plainStart = 0;
    for (size_t i = 0; richText_ && i < s.size(); ++i) {
        if (s[i] != '<') continue;
        const size_t close = s.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || s[close] != '>') continue;
        Style next = style;
        if (!ApplyTag(s.substr(i + 1, close - i - 1), next)) continue;
        if (i > plainStart) append(s.substr(plainStart, i - plainStart));
        style = std::move(next);
        plainStart = close + 1;
        i = close;
    }
    if (plainStart < s.size()) append(s.substr(plainStart));
    return runs;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const Run& r : Runs()) plain += r.text;
    return plain;
}

float Text::PreferredWidth() const {
    float widest = 0;
    float line = 0;
    for (const Run& r : Runs()) {
        const std::string_view s = r.text;
        for (size_t i = 0; i < s.size();) {
            const char32_t cp = DecodeUtf8(s, i);
            if (cp == U'\n') {
                widest = std::max(widest, line);
                line = 0;
                continue;
            }
            line += Advance(cp, r.fontSize);
        }
    }
    return std::max(widest, line);
}

float Text::PreferredHeight() const {
    float total = 0;
    int lineSize = 0;
    bool any = false;
    for (const Run& r : Runs()) {
        any = true;
        size_t from = 0;
        for (size_t nl; (nl = r.text.find('\n', from)) != std::string::npos; from = nl + 1) {
            total += static_cast<float>(std::max(lineSize, r.fontSize)) * lineSpacing_;
            lineSize = 0;
        }
        if (from < r.text.size()) lineSize = std::max(lineSize, r.fontSize);
    }
    if (!any) return 0;
    return total + static_cast<float>(lineSize > 0 ? lineSize : fontSize_) * lineSpacing_;
}

bool Text::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

float Text::Advance(char32_t codePoint, int fontSize) {
    return static_cast<float>(fontSize) * (IsWide(codePoint) ? 1.0f : 0.5f);
}

std::optional<Color> Text::ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (size_t k = 0; k < text.size() / 2; ++k) {
            const int hi = HexDigit(text[2 * k]);
            const int lo = HexDigit(text[2 * k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    static const std::pair<const char*, const char*> kNamed[] = {
        {"aqua", "00ffff"},    {"black", "000000"},    {"blue", "0000ff"},      {"brown", "a52a2a"},
        {"cyan", "00ffff"},    {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"},   {"green", "008000"},
        {"grey", "808080"},    {"gray", "808080"},     {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"}, {"maroon", "800000"},   {"navy", "000080"},      {"olive", "808000"},
        {"orange", "ffa500"},  {"purple", "800080"},   {"red", "ff0000"},       {"silver", "c0c0c0"},
        {"teal", "008080"},    {"white", "ffffff"},    {"yellow", "ffff00"},
    };
    const std::string name = Lower(text);
    for (const auto& [n, hex] : kNamed) {
        if (name == n) return ParseColor(std::string("#") + hex);
    }
    return std::nullopt;
}

}  // namespace engine
