#include "tests/desktop_support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Text.h"
#include "tests/desktop_support/SceneSight.h"
#include "tests/desktop_support/WindowRig.h"

namespace desktop_test {

namespace {

using engine::GameObject;
using engine::Rect;

// A pixel or two of rounding is no fault; an overlap narrower than this on either side is a touch.
constexpr float kSlack = 2;
// Pictures fainter than this (glows, shadows, dimming) read through and take no part in overlaps.
constexpr float kOpaque = 0.5f;
// A picture short of an edge by less than half a pixel still covers every pixel there (a background scaled
// to cover the screen lands a float's rounding inside it).
constexpr float kCover = 0.5f;

std::string PathUnder(const GameObject* object, const GameObject* root) {
    std::string path;
    for (; object && object != root; object = object->Parent())
        path = path.empty() ? object->Name() : object->Name() + "/" + path;
    return path.empty() ? "<window>" : path;
}

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

Rect ScreenRect() {
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

Rect Bounds(const std::vector<engine::Vector2>& points) {
    if (points.empty()) return {};
    engine::Vector2 lo = points[0], hi = lo;
    for (engine::Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// The convex hull of the triangles' corners, anticlockwise.
std::vector<engine::Vector2> Hull(const std::vector<desktop::UiVertex>& triangles) {
    std::vector<engine::Vector2> p;
    for (const desktop::UiVertex& v : triangles) p.push_back(v.position);
    std::sort(p.begin(), p.end(),
              [](engine::Vector2 a, engine::Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(),
                        [](engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; }),
            p.end());
    if (p.size() < 3) return p;
    auto cross = [](engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<engine::Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

std::vector<engine::Vector2> Corners(const Rect& r) {
    return {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
}

bool Inside(const Rect& inner, const Rect& outer, float slack = kSlack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMax() <= outer.YMax() + slack;
}

std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
        << std::lround(r.height) << ")";
    return out.str();
}

// `a` or one of its ancestors below the window is declared a decoration of a part that `b` is in.
bool DecorationOver(const GameObject* a, const GameObject* b, const GameObject* window) {
    for (const GameObject* o = a; o && o != window; o = o->Parent()) {
        const auto* rt = engine::RectTransform::Of(o);
        if (!rt || !rt->Decoration()) continue;
        const GameObject* parent = o->Parent();
        const GameObject* host = rt->Decorates().empty() || !parent ? parent : parent->FindChild(rt->Decorates());
        if (host && Under(b, host)) return true;
    }
    return false;
}

float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(engine::Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }

std::string PlainOf(const desktop::UiDraw& draw) {
    std::string s;
    for (const auto& run : draw.text.runs) s += run.text;
    return s;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// The sprites whose look is only a plain shape (a panel, a disc): a button drawn with one alone says nothing
// of what it does. A flat colour stands in for a picture (a flag).
bool PlainShape(const std::string& sprite) {
    const auto info = engine::SpriteTable::Find(sprite);
    return !info || info->image == "sprites/rounded.png" || info->image == "sprites/disc.png";
}

}  // namespace

LayoutCheck::LayoutCheck(const GameObject& window, desktop::TextPainter& fonts,
                         std::vector<const GameObject*> companions)
    : window_(window), companions_(std::move(companions)), fonts_(fonts), draws_(desktop::UiDrawList::Build()) {
    for (const desktop::UiDraw& draw : draws_) {
        if (!draw.graphic) continue;
        const GameObject* object = draw.graphic->GetGameObject();
        const GameObject* owner = Under(object, &window_) ? &window_ : nullptr;
        for (const GameObject* companion : companions_)
            if (!owner && companion && Under(object, companion)) owner = companion;
        if (!owner) continue;
        Element e;
        e.draw = &draw;
        e.object = object;
        e.own = owner == &window_;
        e.path = e.own ? PathUnder(object, owner) : owner->Name() + "/" + PathUnder(object, owner);
        if (draw.source == desktop::UiDraw::Source::Text) {
            if (Blank(PlainOf(draw))) continue;
            float alpha = 0;
            for (const auto& run : draw.text.runs) alpha = std::max(alpha, run.color.a);
            if (alpha < 0.05f) continue;
            e.text = true;
            for (engine::Vector2 corner : Corners(fonts_.Measure(draw.text)))
                e.outline.push_back(draw.text.Turned(corner));
        } else {
            if (draw.color.a < 0.05f) continue;
            e.outline = Hull(draw.triangles);
        }
        e.rect = Bounds(e.outline);
        if (draw.clip && !Inside(e.rect, *draw.clip, 0)) {
            // Cut by a mask: the part inside it, upright.
            e.rect = Rect::Intersect(e.rect, *draw.clip);
            e.outline = Corners(e.rect);
        }
        if (Empty(e.rect)) continue;
        elements_.push_back(std::move(e));
    }
    // What is drawn before a backdrop over the whole screen lies dimmed behind it (the lobby's own page
    // under a panel it opens): the screen is read from the backdrop up.
    const Rect screen = ScreenRect();
    for (size_t i = elements_.size(); i-- > 1;) {
        const Element& e = elements_[i];
        if (!e.text && e.draw->color.a >= kOpaque && Inside(screen, e.rect, kCover)) {
            elements_.erase(elements_.begin(), elements_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

std::vector<LayoutCheck::Fault> LayoutCheck::Geometry() const {
    std::vector<Fault> faults;
    Sprites(faults);
    Buttons(faults);
    TextFit(faults);
    Outside(faults);
    Overlaps(faults);
    return faults;
}

void LayoutCheck::Overlaps(std::vector<Fault>& faults) const {
    auto opaque = [](const Element& e) { return e.text || e.draw->color.a >= kOpaque; };
    for (size_t i = 0; i < elements_.size(); ++i) {
        const Element& back = elements_[i];
        if (!opaque(back)) continue;
        for (size_t j = i + 1; j < elements_.size(); ++j) {
            const Element& front = elements_[j];
            if (!opaque(front) || front.object == back.object || (!front.own && !back.own)) continue;
            const Rect both = Rect::Intersect(back.rect, front.rect);
            if (both.width <= kSlack || both.height <= kSlack) continue;
            // Turned shapes whose upright bounds meet may still stand apart.
            if (Depth(back.outline, front.outline) <= kSlack) continue;
            // A part drawn over its own backdrop: a label on its button, an icon in its frame.
            if (Under(front.object, back.object) && Inside(front.rect, back.rect)) continue;
            if (Inside(front.rect, back.rect) && !(front.text && back.text)) continue;
            if (DecorationOver(front.object, back.object, &window_) ||
                DecorationOver(back.object, front.object, &window_))
                continue;
            faults.push_back({"overlap", {front.path, back.path},
                              "'" + front.path + "' " + Show(front.rect) + " is drawn over '" + back.path + "' " +
                                  Show(back.rect)});
        }
    }
}

void LayoutCheck::Outside(std::vector<Fault>& faults) const {
    const Rect screen = ScreenRect();
    for (const Element& e : elements_) {
        if (!e.own) continue;
        if (!e.text && Inside(screen, e.rect, kCover)) continue;  // a backdrop over the whole screen
        // Wholly off the screen is a part parked or scrolled out of view (the sight between shots, the
        // credits' later lines); a part the edge cuts is one the player sees only half of.
        if (Inside(e.rect, screen) || Empty(Rect::Intersect(e.rect, screen))) continue;
        faults.push_back({"outside", {e.path}, "'" + e.path + "' " + Show(e.rect) + " is cut by the screen's edge"});
    }
}

void LayoutCheck::TextFit(std::vector<Fault>& faults) const {
    for (const Element& e : elements_) {
        if (!e.text || !e.own) continue;
        const desktop::UiText& text = e.draw->text;
        const Rect drawn = fonts_.Measure(text);
        if (drawn.width > text.rect.width + kSlack || drawn.height > text.rect.height + kSlack) {
            faults.push_back({"text fit", {e.path},
                              "'" + e.path + "' \"" + PlainOf(*e.draw) + "\" needs " + Show(drawn) + " in its box " +
                                  Show(text.rect)});
        }
        const std::string missing = fonts_.MissingGlyphs(text);
        if (!missing.empty())
            faults.push_back(
                {"glyphs", {e.path}, "'" + e.path + "' shows \"" + missing + "\" the font has no glyphs for"});
    }
}

void LayoutCheck::Buttons(std::vector<Fault>& faults) const {
    std::vector<const GameObject*> buttons;
    auto collect = [&](auto&& self, const GameObject& o) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (auto* b = o.GetComponent<engine::Button>(); b && b->Enabled()) buttons.push_back(&o);
        for (size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
    };
    collect(collect, window_);
    const Rect screen = ScreenRect();
    for (const GameObject* button : buttons) {
        bool seen = false, label = false;
        for (const Element& e : elements_) {
            if (!Under(e.object, button)) continue;
            // A backdrop over the whole screen that closes the window when tapped outside its panel.
            if (e.object == button && !e.text && Inside(screen, e.rect, kCover)) label = true;
            seen = true;
            if (e.text) {
                label = true;
            } else if (auto* image = dynamic_cast<const engine::Image*>(e.draw->graphic)) {
                // The button's own image is its face; a picture on it (or a face that is a picture) says what
                // it does.
                if (!image->Sprite().empty() && (e.object != button || !PlainShape(image->Sprite()))) label = true;
            } else {
                label = true;  // a raw image: a photo, a camera's view
            }
        }
        if (seen && !label) {
            const std::string path = PathUnder(button, &window_);
            faults.push_back({"empty button", {path}, "'" + path + "' shows neither a label nor a picture"});
        }
    }
}

void LayoutCheck::Sprites(std::vector<Fault>& faults) const {
    for (const Element& e : elements_) {
        if (!e.own) continue;
        auto* image = dynamic_cast<const engine::Image*>(e.draw->graphic);
        if (image && !e.text && !image->Sprite().empty() && !engine::SpriteTable::Has(image->Sprite()))
            faults.push_back({"sprite", {e.path, image->Sprite()},
                              "'" + e.path + "' asks for '" + image->Sprite() + "', which the catalogue cannot draw"});
    }
}

std::string LayoutCheck::Fault::Key() const {
    std::string key = kind;
    for (const std::string& part : parts) key += " '" + part + "'";
    return key;
}

float LayoutCheck::Depth(const std::vector<engine::Vector2>& a, const std::vector<engine::Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return 0;
    float depth = std::numeric_limits<float>::max();
    for (const auto* shape : {&a, &b}) {
        for (size_t i = 0; i < shape->size(); ++i) {
            const engine::Vector2 p = (*shape)[i], q = (*shape)[(i + 1) % shape->size()];
            const float length = std::hypot(q.x - p.x, q.y - p.y);
            if (length < 1e-4f) continue;
            const engine::Vector2 normal{(p.y - q.y) / length, (q.x - p.x) / length};
            auto shadow = [&](const std::vector<engine::Vector2>& s) {
                float lo = std::numeric_limits<float>::max(), hi = -lo;
                for (engine::Vector2 v : s) {
                    const float d = v.x * normal.x + v.y * normal.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = shadow(a);
            const auto [blo, bhi] = shadow(b);
            depth = std::min(depth, std::min(ahi, bhi) - std::max(alo, blo));
            if (depth <= 0) return 0;
        }
    }
    return depth;
}

float LayoutCheck::ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<LayoutCheck::Fault> LayoutCheck::Contrast(const Frame& frame) const {
    std::vector<Fault> faults;
    for (const Element& e : elements_) {
        if (!e.text || !e.own) continue;
        engine::Color ink = e.draw->text.runs.front().color;
        for (const auto& run : e.draw->text.runs)
            if (!Blank(run.text)) {
                ink = run.color;
                break;
            }
        // What is under the label: its box's pixels that are not of its ink; where the ink covers nearly all
        // of them (a label on its own colour), a ring just outside.
        std::vector<engine::Color> under;
        size_t samples = 0;
        auto sample = [&](const Rect& r, bool ring) {
            const float step = std::max(1.0f, std::sqrt(r.width * r.height / 3000.0f));
            for (float y = r.y + 0.5f; y < r.YMax(); y += step)
                for (float x = r.x + 0.5f; x < r.XMax(); x += step) {
                    if (ring && Inside(Rect{x, y, 0, 0}, e.rect, -1)) continue;
                    if (x < 0 || y < 0 || x >= static_cast<float>(frame.width) || y >= static_cast<float>(frame.height)) continue;
                    const engine::Color c = frame.At({x, y});
                    ++samples;
                    if (ring || ColourDistance(c, ink) > 0.2f) under.push_back(c);
                }
        };
        sample(e.rect, false);
        if (under.size() * 5 < samples) {
            under.clear();
            samples = 0;
            sample(Rect{e.rect.x - 4, e.rect.y - 4, e.rect.width + 8, e.rect.height + 8}, true);
        }
        if (under.empty()) continue;
        auto median = [&](float engine::Color::*channel) {
            std::vector<float> v;
            for (const engine::Color& c : under) v.push_back(c.*channel);
            std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        const engine::Color back{median(&engine::Color::r), median(&engine::Color::g), median(&engine::Color::b), 1};
        const float a = std::clamp(ink.a, 0.0f, 1.0f);
        const engine::Color shown{ink.r * a + back.r * (1 - a), ink.g * a + back.g * (1 - a),
                                  ink.b * a + back.b * (1 - a), 1};
        const float ratio = ContrastRatio(shown, back);
        if (ratio < 3) {
            std::ostringstream out;
            out.precision(2);
            out << "'" << e.path << "' \"" << PlainOf(*e.draw) << "\" stands out " << ratio
                << ":1 from what is under it";
            faults.push_back({"contrast", {e.path}, out.str()});
        }
    }
    return faults;
}

}  // namespace desktop_test
