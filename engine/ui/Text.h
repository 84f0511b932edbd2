#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A label. With rich text on, the tags <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i> and
// <size=n>, each closed by its end tag, style the runs between them and are not shown; a tag that is not one
// of these, or an end tag with nothing open, is shown as it stands. An open tag never closed lasts to the
// end.
//
// Measuring is headless and simple: every code point advances a fixed fraction of the font size, full width
// for CJK and other wide glyphs and half width for the rest; lines break only at '\n'. Main thread only.
class Text : public Graphic {
public:
    struct Run {
        std::string text;
        Color color;
        bool bold = false;
        bool italic = false;
        int fontSize = 0;
    };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);  // at least 1
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool SupportRichText() const { return richText_; }
    void SetSupportRichText(bool on) { richText_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

    // The styled runs, the label's colour where no tag sets one; adjacent text of one style is one run.
    std::vector<Run> Runs() const;
    // The shown characters, without the tags.
    std::string PlainText() const;
    // Width of the widest line and height of all lines, in canvas units.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Advance of one code point at a font size.
    static float Advance(char32_t codePoint, int fontSize);
    static bool IsWide(char32_t codePoint);
    // A colour written as #rrggbb, #rrggbbaa or a name (red, white, ...); nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view text);

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1;
    std::string font_;
};

}  // namespace engine
