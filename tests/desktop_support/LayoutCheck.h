#pragma once

#include <string>
#include <vector>

#include "app/desktop/TextPainter.h"
#include "app/desktop/UiDrawList.h"
#include "engine/EngineFwd.h"
#include "engine/core/Rect.h"

namespace desktop_test {

struct Frame;

// What a player would call a layout fault in one window, as the window draws this frame on the current
// screen. The geometric checks read the engine's UI state and measure labels with the window's own font, so
// they run without a display; the contrast check needs the drawn frame.
class LayoutCheck {
public:
    // One thing drawn by the window: a label (its lines as drawn) or a picture (its drawn rectangle).
    struct Element {
        const desktop::UiDraw* draw = nullptr;
        const engine::GameObject* object = nullptr;
        std::string path;  // under the window ("Bg/Button/ButtonTxt"); a companion's under its name
        bool own = true;   // the window's, not a companion's
        bool text = false;
        engine::Rect rect;  // screen pixels, inside the masks above it
        // Its shape as drawn, a convex outline in screen pixels: a turned label or picture is a turned
        // rectangle, whose upright bounds `rect` holds.
        std::vector<engine::Vector2> outline;
    };

    // One fault: its kind ("overlap", "text fit", "outside", "glyphs", "empty button", "sprite", "contrast"),
    // the parts it is about (paths as in Element, and the sprite name a picture asks for), and what was seen.
    // Kind and parts name the fault the same way from run to run and shape to shape; the detail carries the
    // pixels and texts.
    struct Fault {
        std::string kind;
        std::vector<std::string> parts;
        std::string detail;

        // "kind 'part' 'part'".
        std::string Key() const;
        // "kind: detail", for a person.
        std::string Text() const { return kind + ": " + detail; }
    };

    // The window rooted at `window`, as the UI stands now. `fonts` must be open (TextPainter::Open).
    // `companions` are windows shown with it as one screen (the lobby and its top bar): their parts count
    // in overlaps with the window's own.
    LayoutCheck(const engine::GameObject& window, desktop::TextPainter& fonts,
                std::vector<const engine::GameObject*> companions = {});

    // Overlaps between the window's texts and pictures that neither contains the other as a backdrop, nor
    // is declared a decoration of the other (RectTransform "decoration"); labels wider or taller than their
    // box or drawn with glyphs the font lacks; parts the screen's edge cuts; buttons that show neither a label
    // nor a picture; sprites the catalogue cannot draw. One line per fault.
    std::vector<Fault> Geometry() const;
    // Labels whose colour stands out from what is drawn under them by less than 3:1 (the contrast ratio
    // of relative luminances) in `frame`, the window's frame drawn from this same UI state.
    std::vector<Fault> Contrast(const Frame& frame) const;

    const std::vector<Element>& Elements() const { return elements_; }

    // The contrast ratio of two colours, 1 to 21.
    static float ContrastRatio(engine::Color a, engine::Color b);
    // How far two convex outlines reach into each other: the least overlap of their shadows on the normals
    // of their edges (separating axes), 0 when some axis separates them. Two upright rectangles give the
    // smaller side of their intersection.
    static float Depth(const std::vector<engine::Vector2>& a, const std::vector<engine::Vector2>& b);

private:
    void Overlaps(std::vector<Fault>& faults) const;
    void Outside(std::vector<Fault>& faults) const;
    void TextFit(std::vector<Fault>& faults) const;
    void Buttons(std::vector<Fault>& faults) const;
    void Sprites(std::vector<Fault>& faults) const;

    const engine::GameObject& window_;
    std::vector<const engine::GameObject*> companions_;
    desktop::TextPainter& fonts_;
    std::vector<desktop::UiDraw> draws_;
    std::vector<Element> elements_;
};

}  // namespace desktop_test
