/*
 * Brings text bytes to valid UTF-8 and offers small helpers that treat only ASCII letters and
 * blanks specially. DecodeToUtf8 chooses a decoder by the byte-order mark; the UTF-16 and UTF-32
 * decoders check each code point and write it through AppendUtf8, while other input is only
 * checked by FindInvalidUtf8 and copied. Faulty input is refused there with a byte offset, whereas
 * ReplaceInvalidUtf8 repairs it and cannot fail. No state is kept between calls.
 */
#include "engine/text/TextEncoding.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// A plain char may be signed, and then bytes from 0x80 up would be negative and spoil the
// comparisons and shifts.
unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Expects the bytes after the mark, so the offsets in its error texts count from there. Unpaired
// surrogates are refused because they have no valid UTF-8 form.
std::optional<std::string> DecodeUtf16(std::string_view bytes, bool bigEndian, std::string* error) {
    if (bytes.size() % 2 != 0) {
        if (error) *error = "UTF-16 text has an odd number of bytes";
        return std::nullopt;
    }
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) -> char32_t {
        return bigEndian ? (Byte(bytes, i) << 8 | Byte(bytes, i + 1))
                         : (Byte(bytes, i + 1) << 8 | Byte(bytes, i));
    };
    for (size_t i = 0; i < bytes.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // The low half must be there before it is read.
            if (i + 2 >= bytes.size()) {
                if (error) *error = "UTF-16 text ends inside a surrogate pair";
                return std::nullopt;
            }
            char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                if (error) *error = "UTF-16 high surrogate without a low one at byte " + std::to_string(i);
                return std::nullopt;
            }
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The extra step of 2 then skips the low half.
            u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            if (error) *error = "UTF-16 low surrogate without a high one at byte " + std::to_string(i);
            return std::nullopt;
        }
        TextEncoding::AppendUtf8(out, u);
    }
    return out;
}

std::optional<std::string> DecodeUtf32(std::string_view bytes, bool bigEndian, std::string* error) {
    if (bytes.size() % 4 != 0) {
        if (error) *error = "UTF-32 text length is not a multiple of 4 bytes";
        return std::nullopt;
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Widened before shifting, because a byte promotes to int and 0x80 or more shifted by 24
        // would reach its sign bit.
        uint32_t u = bigEndian ? (uint32_t(Byte(bytes, i)) << 24 | uint32_t(Byte(bytes, i + 1)) << 16 |
                                  uint32_t(Byte(bytes, i + 2)) << 8 | Byte(bytes, i + 3))
                               : (uint32_t(Byte(bytes, i + 3)) << 24 | uint32_t(Byte(bytes, i + 2)) << 16 |
                                  uint32_t(Byte(bytes, i + 1)) << 8 | Byte(bytes, i));
        // Surrogate values belong to UTF-16 only and are as invalid here as numbers past the last
        // code point.
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            if (error) *error = "UTF-32 text holds an invalid code point at byte " + std::to_string(i);
            return std::nullopt;
        }
        TextEncoding::AppendUtf8(out, static_cast<char32_t>(u));
    }
    return out;
}

}  // namespace

std::optional<std::string> TextEncoding::DecodeToUtf8(std::string_view bytes, std::string* error) {
    // UTF-32 LE must be tested before UTF-16 LE: its mark starts with the same two bytes.
    if (StartsWith(bytes, std::string_view("\xFF\xFE\x00\x00", 4)))
        return DecodeUtf32(bytes.substr(4), false, error);
    // The length is given because the mark starts with zero bytes: a view made from the bare
    // literal would be empty, and an empty prefix matches any input.
    if (StartsWith(bytes, std::string_view("\x00\x00\xFE\xFF", 4)))
        return DecodeUtf32(bytes.substr(4), true, error);
    if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false, error);
    if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true, error);
    // Without a UTF-16 or UTF-32 mark the bytes must be UTF-8. The reported offset counts after a
    // removed UTF-8 mark.
    std::string_view text = StripUtf8Bom(bytes);
    if (size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        if (error) *error = "text is not valid UTF-8 (byte " + std::to_string(bad) + ")";
        return std::nullopt;
    }
    return std::string(text);
}

std::string_view TextEncoding::StripUtf8Bom(std::string_view text) {
    return StartsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text;
}

// Answers the offset of the first byte of the first bad sequence, or npos when there is none;
// empty text has none.
size_t TextEncoding::FindInvalidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = Byte(s, i);
        size_t extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return i;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is reported before any read past it.
        if (i + extra >= s.size()) return i;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = Byte(s, i + k);
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed per number of extra bytes. It rejects overlong forms: C0 80
        // decodes to 0, which is below 0x80.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

// Valid sequences are copied as they are, and each broken one becomes U+FFFD. For E2 82 41 the
// first two bytes give one replacement and the 'A' survives.
std::string TextEncoding::ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = Byte(text, i);
        // Length of the sequence the lead byte starts and the range its second byte must fall in.
        size_t length = 1;
        // The narrowed second-byte ranges rule out overlong forms (E0, F0), surrogates (ED) and
        // values past 0x10FFFF (F4) without decoding. C0 and C1 could only start overlong forms,
        // so lead bytes begin at C2.
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else if (c >= 0x80) {
            length = 0;  // never a lead byte
        }
        // Counts the bytes that fit so far, the lead included.
        size_t valid = length == 0 ? 0 : 1;
        while (valid < length && i + valid < text.size()) {
            const unsigned char cc = Byte(text, i + valid);
            if (valid == 1 ? (cc < low || cc > high) : (cc & 0xC0) != 0x80) break;
            ++valid;
        }
        if (length != 0 && valid == length) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // One replacement for the longest start of a sequence, as the JSON writer's replacement does.
            AppendUtf8(out, 0xFFFD);
            // At least one byte is passed, or a stray continuation byte would hold the loop in
            // place.
            i += std::max<size_t>(valid, 1);
        }
    }
    return out;
}

// Writes one to four bytes by size: 0x20AC becomes E2 82 AC. The value is not checked, so callers
// must rule out surrogates and numbers above 0x10FFFF beforehand.
void TextEncoding::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes from 0x80 up stay as they are, which keeps multi-byte characters whole; accented letters
// therefore keep their case.
std::string TextEncoding::AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Different lengths can be refused at once, since ASCII folding never changes the length. Letters
// outside ASCII must match exactly.
bool TextEncoding::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The result is a view into the caller's text and must not outlive it. Text made only of blanks
// gives an empty view.
std::string_view TextEncoding::Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace engine
