/*
 * Builds the ordered list of draws for the world's labels and user interface, in screen pixels
 * with y pointing up. Build first collects labels that stand in the 3D scene, then finds the
 * canvases, sorts them and walks each one's objects, parents before children. Each visible graphic
 * becomes textured triangles or a text label with its tint and clip rectangle. Shapes are computed
 * upright from the laid-out rectangle and turned afterwards, so the shape functions need not know
 * about rotation.
 */
#include "app/desktop/UiDrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"

namespace desktop {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Radians per degree: multiply to get radians, divide to get degrees.
constexpr float kDegrees = engine::Mathf::Deg2Rad;

// A label in the 3D scene is this many world units per canvas unit (a 48-unit font is 0.48 m tall).
constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
// What an image shows for a sprite the catalogue does not know, with the name's initial drawn over it.
constexpr const char* kNeutralTile = "sprites/tile.png";

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The point at fraction `f` of the rectangle: (0, 0) is the lower left corner, (1, 1) the upper
// right.
Vector2 Lerp(const Rect& r, Vector2 f) { return {r.x + r.width * f.x, r.y + r.height * f.y}; }

// Adds two triangles, or nothing when the area is empty. CutQuads relies on the vertex order:
// index 0 is the lower left corner and index 2 the upper right.
void AddQuad(std::vector<UiVertex>& out, const Rect& at, const Rect& uv) {
    if (at.width <= 0 || at.height <= 0) return;
    const UiVertex ll{{at.x, at.y}, {uv.x, uv.y}};
    const UiVertex lr{{at.XMax(), at.y}, {uv.XMax(), uv.y}};
    const UiVertex ur{{at.XMax(), at.YMax()}, {uv.XMax(), uv.YMax()}};
    const UiVertex ul{{at.x, at.YMax()}, {uv.x, uv.YMax()}};
    out.insert(out.end(), {ll, lr, ur, ll, ur, ul});
}

// The sprite's aspect fitted inside `rect`, kept at the pivot's place.
Rect Fit(const Rect& rect, Vector2 pivot, Vector2 spriteSize) {
    // Without a usable size there is no aspect to keep, and the divisions below would fail.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float aspect = spriteSize.x / spriteSize.y;
    Rect fitted = rect;
    // The rectangle is wider than the sprite, so the height stays and the width shrinks. A square
    // sprite in 200 by 100 becomes 100 wide and, with pivot 0.5, moves 50 to the right.
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

// Draws a three by three grid in which the corners keep their size and the edges and middle
// stretch. The border holds left, bottom, right and top in x, y, z and w.
void Sliced(std::vector<UiVertex>& out, const Rect& r, const UiDrawList::ImageShape& s) {
    // Borders keep their size (a sprite pixel is a canvas unit) unless the rectangle is too small for them.
    float left = s.border.x * s.pixelsPerUnit, bottom = s.border.y * s.pixelsPerUnit;
    float right = s.border.z * s.pixelsPerUnit, top = s.border.w * s.pixelsPerUnit;
    // Shrinks both borders by one factor: 20 and 40 in a width of 30 become 10 and 20, which
    // leaves the middle column no width, and AddQuad drops it.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    const float w = s.spriteSize.x > 0 ? s.spriteSize.x : 1, h = s.spriteSize.y > 0 ? s.spriteSize.y : 1;
    // Texture cuts come from the border in sprite pixels, not from the scaled one: a border of 8
    // in a sprite 32 wide cuts at 0.25 and 0.75. When the borders shrink on screen, their whole
    // texture is still shown.
    const float us[4] = {0, s.border.x / w, 1 - s.border.z / w, 1};
    const float vs[4] = {0, s.border.y / h, 1 - s.border.w / h, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            AddQuad(out, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
    }
}

// Where a ray from `c` (inside or on the rectangle) at `degrees` leaves it.
Vector2 Exit(const Rect& r, Vector2 c, float degrees) {
    // Takes the nearest of the sides the ray heads for. From the centre (50, 25) of a 100 by 50
    // rectangle at 0 degrees, t is 50 and the exit is (100, 25). A direction almost parallel to a
    // side skips that side, which avoids dividing by nearly zero.
    const float dx = std::cos(degrees * kDegrees), dy = std::sin(degrees * kDegrees);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (r.XMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.YMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
    // Rounding can put `c` slightly outside, which would send the ray backwards.
    t = std::max(t, 0.0f);
    return {c.x + dx * t, c.y + dy * t};
}

// A pie of the rectangle round `c`: from `start` degrees (counter-clockwise from +x) over `sweep` degrees
// (negative is clockwise), as a fan through the rectangle's corners.
void Pie(std::vector<UiVertex>& out, const Rect& r, Vector2 c, float start, float sweep) {
    if (std::abs(sweep) < 1e-4f) return;
    // Between two stops the rectangle's outline must be straight, so each corner inside the sweep
    // becomes a stop. A sweep of 90 degrees from 0 in a centred square has a stop at 45 and gives
    // two triangles.
    std::vector<std::pair<float, float>> stops = {{0, start}};  // (progress in degrees, angle)
    const Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    for (Vector2 k : corners) {
        // A corner at the centre has no direction; this happens when the pie is centred on a
        // corner.
        if (std::abs(k.x - c.x) < 1e-4f && std::abs(k.y - c.y) < 1e-4f) continue;
        const float angle = std::atan2(k.y - c.y, k.x - c.x) / kDegrees;
        // How far into the sweep the corner lies, measured in the sweep's own direction. Adding
        // 720 keeps the value positive for the starts Filled passes, since fmod keeps the sign.
        // Clockwise from 450, the corner at 45 gives 1125, which leaves 45.
        float progress = std::fmod((sweep > 0 ? angle - start : start - angle) + 720, 360.0f);
        // Corners at either end are left out, because the start and end stops already cover them.
        if (progress > 1e-3f && progress < std::abs(sweep) - 1e-3f) stops.emplace_back(progress, angle);
    }
    stops.emplace_back(std::abs(sweep), start + sweep);
    std::sort(stops.begin(), stops.end());
    // Texture coordinates follow the position in the whole rectangle, so the pie uncovers the
    // sprite instead of squeezing it.
    auto uv = [&](Vector2 p) {
        return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    };
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const Vector2 a = Exit(r, c, stops[i].second), b = Exit(r, c, stops[i + 1].second);
        out.insert(out.end(), {{c, uv(c)}, {a, uv(a)}, {b, uv(b)}});
    }
}

// The quads of `whole` (AddQuad's six corners each, upright) cut to `keep`, their texture coordinates with
// them.
void CutQuads(std::vector<UiVertex>& out, const std::vector<UiVertex>& whole, const Rect& keep) {
    // Each quad is cut on its own, because neighbouring quads of a sliced sprite map the texture
    // at different scales.
    for (size_t q = 0; q + 6 <= whole.size(); q += 6) {
        const UiVertex& lo = whole[q];      // lower left
        const UiVertex& hi = whole[q + 2];  // upper right
        const Rect at = Rect::MinMax(lo.position, hi.position);
        const Rect cut = Rect::Intersect(at, keep);
        if (cut.width <= 0 || cut.height <= 0) continue;
        // Interpolates along the quad: one from 0 to 10 with texture 0 to 0.25, cut at 5, gets
        // 0.125. The check above leaves no quad of zero width or height to divide by.
        auto u = [&](float x) { return lo.uv.x + (hi.uv.x - lo.uv.x) * (x - at.x) / at.width; };
        auto v = [&](float y) { return lo.uv.y + (hi.uv.y - lo.uv.y) * (y - at.y) / at.height; };
        AddQuad(out, cut, Rect{u(cut.x), v(cut.y), u(cut.XMax()) - u(cut.x), v(cut.YMax()) - v(cut.y)});
    }
}

void Filled(std::vector<UiVertex>& out, const Rect& r, const UiDrawList::ImageShape& s) {
    using Method = engine::Image::FillMethod;
    const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // Wraps the origin into 0 to 3, negative values included (-1 becomes 3), so it can index the
    // tables below.
    const int origin = ((s.fillOrigin % 4) + 4) % 4;
    const bool bordered = s.border.x > 0 || s.border.y > 0 || s.border.z > 0 || s.border.w > 0;
    if (bordered && (s.fillMethod == Method::Horizontal || s.fillMethod == Method::Vertical)) {
        // A bar of a panel sprite: the bar drawn whole with its rounded ends, cut at the fill, so a part
        // filled is a bar's part and not the panel squeezed.
        std::vector<UiVertex> whole;
        Sliced(whole, r, s);
        Rect keep = r;
        if (s.fillMethod == Method::Horizontal) {
            keep.width = r.width * amount;
            // Origin 1 fills from the right: a quarter of a width of 200 keeps 150 to 200. Other
            // origins fill from the left.
            if (origin == 1) keep.x = r.XMax() - keep.width;
        } else {
            keep.height = r.height * amount;
            if (origin == 1) keep.y = r.YMax() - keep.height;
        }
        CutQuads(out, whole, keep);
        return;
    }
    switch (s.fillMethod) {
        case Method::Horizontal: {
            const float w = r.width * amount;
            const bool fromRight = origin == 1;
            // The texture is cut by the same share as the rectangle: a quarter from the right
            // shows u from 0.75 to 1.
            AddQuad(out, Rect{fromRight ? r.XMax() - w : r.x, r.y, w, r.height},
                    Rect{fromRight ? 1 - amount : 0, 0, amount, 1});
            return;
        }
        case Method::Vertical: {
            const float h = r.height * amount;
            const bool fromTop = origin == 1;
            AddQuad(out, Rect{r.x, fromTop ? r.YMax() - h : r.y, r.width, h},
                    Rect{0, fromTop ? 1 - amount : 0, 1, amount});
            return;
        }
        case Method::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right; the pie's centre is that corner.
            const Vector2 at[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float corner[4] = {225, 135, 45, -45};  // the corner's direction from the centre
            // For the bottom-left corner, clockwise starts at 450, which is straight up, and
            // sweeps down to the right; counter-clockwise starts at 360, which is to the right,
            // and sweeps up. Both cover the rectangle when the amount is 1.
            const float start = corner[origin] + (s.clockwise ? 225 : 135);
            Pie(out, r, Lerp(r, at[origin]), start, (s.clockwise ? -90 : 90) * amount);
            return;
        }
        case Method::Radial180: {
            // Origins: bottom, left, top, right; the pie's centre is that edge's middle.
            const Vector2 at[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float edge[4] = {-90, 180, 90, 0};
            // Starts along the edge that holds the centre. From the bottom, clockwise begins at
            // -180 (left) and passes over the top to the right.
            const float start = edge[origin] + (s.clockwise ? -90 : 90);
            Pie(out, r, Lerp(r, at[origin]), start, (s.clockwise ? -180 : 180) * amount);
            return;
        }
        case Method::Radial360: {
            // Origins: bottom, right, top, left: where the sweep starts, round the centre.
            const float start[4] = {-90, 0, 90, 180};
            Pie(out, r, r.Center(), start[origin], (s.clockwise ? -360 : 360) * amount);
            return;
        }
    }
}

// Counter-clockwise for positive degrees: (1, 0) about the origin by 90 becomes (0, 1).
Vector2 Rotated(Vector2 p, Vector2 about, float degrees) {
    const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    const Vector2 d{p.x - about.x, p.y - about.y};
    return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

// The turn of a UI object about the screen's normal within its parent, in degrees.
float LocalAngle(const engine::GameObject& object) {
    // Follows where the local rotation carries the x axis and reads that direction's angle in the
    // screen plane.
    const engine::Vector3 right = object.GetTransform().LocalRotation() * engine::Vector3::right();
    return std::atan2(right.y, right.x) / kDegrees;
}

// Swings `points` as `object` and the objects above it turn: each round its own pivot as laid out, the
// nearest first. Returns the whole turn.
template <typename Place>
float Turn(const engine::GameObject& object, Place&& place) {
    float total = 0;
    // The order matters because the pivots come from the unturned layout. Turning about a parent
    // first would move the points away from the place where the child's pivot was laid out.
    for (const engine::GameObject* o = &object; o; o = o->Parent()) {
        const auto* rt = engine::RectTransform::Of(o);
        // Objects without a rectangle have no pivot to turn about and are passed over.
        if (!rt) continue;
        const float degrees = LocalAngle(*o);
        if (std::abs(degrees) < 1e-3f) continue;
        place(Lerp(rt->GetScreenRect(), rt->Pivot()), degrees);
        total += degrees;
    }
    return total;
}

// Moves the corners themselves, so the triangles need no angle of their own afterwards.
void Turn(std::vector<UiVertex>& vertices, const engine::GameObject& object) {
    Turn(object, [&](Vector2 about, float degrees) {
        for (UiVertex& v : vertices) v.position = Rotated(v.position, about, degrees);
    });
}

// The label's rectangle carried where its objects' turns put its centre, and their whole turn.
void Turn(UiText& text, const engine::GameObject& object) {
    // Text stays an upright rectangle with an angle, since it is laid out later. Only the centre
    // is carried round here; UiText::Turned applies the angle to points of the layout.
    Vector2 centre = text.rect.Center();
    text.angle = Turn(object, [&](Vector2 about, float degrees) { centre = Rotated(centre, about, degrees); });
    text.rect.x = centre.x - text.rect.width / 2;
    text.rect.y = centre.y - text.rect.height / 2;
}

void WarnUnknownSprite(const std::string& sprite) {
    // Remembers the names for the life of the program, so building the list again does not repeat
    // a warning.
    static std::set<std::string> warned;
    if (warned.insert(sprite).second) {
        engine::Log::Warning("Renderer: sprite '" + sprite +
                             "' is not in the sprite catalogue; drawn as a neutral tile with its initial");
    }
}

// The letter a neutral tile shows for a sprite name: the first letter or digit of its last part, upper case.
std::string Initial(const std::string& sprite) {
    // "icons/sword_2" gives "S"; a name with no letter or digit after its last slash gives "?".
    const size_t slash = sprite.rfind('/');
    for (size_t i = slash == std::string::npos ? 0 : slash + 1; i < sprite.size(); ++i) {
        const char c = sprite[i];
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold.
        if (std::isalnum(static_cast<unsigned char>(c))) return std::string(1, static_cast<char>(std::toupper(c)));
    }
    return "?";
}

// Collects the draws of one Build. FindCanvases has to visit the roots before DrawCanvases sorts
// and walks what it found.
class Builder {
public:
    std::vector<UiDraw> draws;

    void AddWorldLabels(engine::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        // Everything under a canvas belongs to the canvas pass, so the search for scene labels
        // ends here.
        if (object.GetComponent<engine::Canvas>()) return;
        if (auto* text = object.GetComponent<engine::Text>(); text && text->Enabled()) AddWorldLabel(*text);
        for (size_t i = 0; i < object.ChildCount(); ++i) AddWorldLabels(*object.Child(i));
    }

    void FindCanvases(engine::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        if (auto* canvas = object.GetComponent<engine::Canvas>(); canvas && canvas->Enabled()) {
            // A nested canvas without its own sorting is not listed, because the walk of the
            // canvas above it draws its objects. The search goes on below a listed canvas, where
            // others may be nested.
            if (canvas->IsRootCanvas() || canvas->OverrideSorting()) canvases_.push_back(canvas);
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) FindCanvases(*object.Child(i));
    }

    void DrawCanvases() {
        // Stable, so canvases of equal order keep their order in the hierarchy.
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const engine::Canvas* a, const engine::Canvas* b) {
                             return a->SortingOrder() < b->SortingOrder();
                         });
        // Each walk starts without a clip, so a canvas that sorts itself is not cut by masks above
        // it.
        for (engine::Canvas* canvas : canvases_) Walk(*canvas->GetGameObject(), canvas, std::nullopt);
    }

private:
    // The clip is passed by value, so a mask narrows it for its own object and those below but not
    // for its siblings.
    void Walk(engine::GameObject& object, const engine::Canvas* canvas, std::optional<Rect> clip) {
        if (!object.ActiveInHierarchy()) return;
        // This test has to agree with the one in FindCanvases; otherwise a nested canvas would be
        // drawn twice or not at all.
        if (auto* nested = object.GetComponent<engine::Canvas>();
            nested && nested != canvas && nested->Enabled() && nested->OverrideSorting()) {
            return;  // drawn in its own place among the canvases
        }
        if (auto* mask = object.GetComponent<engine::RectMask>(); mask && mask->Enabled()) {
            if (auto* rt = engine::RectTransform::Of(&object)) {
                const Rect r = rt->GetScreenRect();
                // Nested masks combine: what shows must lie inside all of them.
                clip = clip ? Rect::Intersect(*clip, r) : r;
            }
        }
        for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
            if (!graphic->Enabled()) continue;
            // One graphic may add no draw, one, or two (a neutral tile and its letter), so all
            // those added since are tagged with it.
            const size_t before = draws.size();
            AddGraphic(*graphic, canvas->ScaleFactor(), clip);
            for (size_t i = before; i < draws.size(); ++i) draws[i].graphic = graphic;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), canvas, clip);
    }

    void AddGraphic(const engine::Graphic& graphic, float pixelsPerUnit, const std::optional<Rect>& clip) {
        const float alpha = graphic.EffectiveAlpha();
        if (alpha <= 1e-3f) return;
        if (auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
            AddImage(*image, pixelsPerUnit, clip);
        } else if (auto* raw = dynamic_cast<const engine::RawImage*>(&graphic)) {
            AddRawImage(*raw, clip);
        } else if (auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
            UiDraw draw = TextDraw(*text, text->GetRectTransform().GetScreenRect(), pixelsPerUnit);
            Turn(draw.text, *text->GetGameObject());
            draw.clip = clip;
            draws.push_back(std::move(draw));
        }
    }

    void AddImage(const engine::Image& image, float pixelsPerUnit, const std::optional<Rect>& clip) {
        UiDraw draw;
        draw.clip = clip;
        draw.grey = image.Grey();
        Color tint = image.GetColor();
        // Replaces the colour's own alpha rather than multiplying it.
        tint.a = image.EffectiveAlpha();
        UiDrawList::ImageShape shape;
        shape.type = image.GetType();
        shape.fillMethod = image.GetFillMethod();
        shape.fillOrigin = image.FillOrigin();
        shape.clockwise = image.FillClockwise();
        shape.fillAmount = image.FillAmount();
        shape.preserveAspect = image.PreserveAspect();
        shape.pixelsPerUnit = pixelsPerUnit;
        bool unknown = false;
        if (!image.Sprite().empty()) {
            if (auto sprite = engine::SpriteTable::Find(image.Sprite())) {
                // The catalogue's colour tints on top of the image's own.
                tint = Multiply(tint, sprite->color);
                shape.spriteSize = sprite->size;
                shape.border = sprite->border;
                if (!sprite->image.empty()) {
                    draw.source = UiDraw::Source::Image;
                    draw.texture = sprite->image;
                }
            } else {
                WarnUnknownSprite(image.Sprite());
                unknown = true;
                draw.source = UiDraw::Source::Image;
                draw.texture = kNeutralTile;
                tint = Color{0.81f, 0.85f, 0.86f, tint.a};  // neutral, whatever the image's tint
                // The tile stands in for a sprite whose borders are not known, so it is stretched
                // whole. A filled image stays filled.
                if (shape.type == engine::Image::Type::Sliced) shape.type = engine::Image::Type::Simple;
            }
        }
        // Tested again after AddGraphic's check, because the sprite's colour may have lowered the
        // alpha.
        if (tint.a <= 1e-3f) return;
        draw.color = tint;
        const engine::RectTransform& rt = image.GetRectTransform();
        const Rect rect = rt.GetScreenRect();
        draw.triangles = UiDrawList::ImageTriangles(rect, rt.Pivot(), shape);
        Turn(draw.triangles, *image.GetGameObject());
        // An image filled to 0 has no triangles; returning here also leaves out the letter of an
        // unknown sprite.
        if (draw.triangles.empty()) return;
        draws.push_back(std::move(draw));
        if (unknown) {
            UiDraw letter;
            letter.source = UiDraw::Source::Text;
            letter.clip = clip;
            letter.text.runs = {engine::Text::Run{Initial(image.Sprite()), Color{0.22f, 0.28f, 0.31f, tint.a}}};
            letter.text.rect = rect;
            letter.text.alignment = engine::TextAnchor::MiddleCenter;
            // Sized from the shorter side: a tile of 100 by 40 gets a font size of 22, and a tiny
            // one at least 1.
            letter.text.fontSize = std::max(1, static_cast<int>(std::min(rect.width, rect.height) * 0.55f));
            Turn(letter.text, *image.GetGameObject());
            draws.push_back(std::move(letter));
        }
    }

    void AddRawImage(const engine::RawImage& raw, const std::optional<Rect>& clip) {
        UiDraw draw;
        draw.clip = clip;
        draw.color = raw.GetColor();
        draw.color.a = raw.EffectiveAlpha();
        // A render texture registered under the name takes precedence over a sprite of the same
        // name.
        if (engine::RenderTextureRegistry::Get(raw.Texture())) {
            draw.source = UiDraw::Source::RenderTexture;
            draw.texture = raw.Texture();
        } else if (auto sprite = engine::SpriteTable::Find(raw.Texture()); sprite && !raw.Texture().empty()) {
            draw.color = Multiply(draw.color, sprite->color);
            if (!sprite->image.empty()) {
                draw.source = UiDraw::Source::Image;
                draw.texture = sprite->image;
            }
        }
        const engine::RectTransform& rt = raw.GetRectTransform();
        const Rect rect = rt.GetScreenRect();
        AddQuad(draw.triangles, rect, raw.UvRect());
        Turn(draw.triangles, *raw.GetGameObject());
        if (!draw.triangles.empty()) draws.push_back(std::move(draw));
    }

    static UiDraw TextDraw(const engine::Text& text, const Rect& rect, float pixelsPerUnit) {
        UiDraw draw;
        draw.source = UiDraw::Source::Text;
        const float groups = engine::CanvasGroup::EffectiveAlpha(*text.GetGameObject());
        draw.text.runs = text.Runs();
        // The runs carry their own colours, so the group's fade has to be multiplied into each of
        // them.
        for (auto& run : draw.text.runs) run.color.a *= groups;
        draw.text.rect = rect;
        draw.text.alignment = text.Alignment();
        draw.text.lineSpacing = text.LineSpacing();
        draw.text.pixelsPerUnit = pixelsPerUnit;
        draw.text.fontSize = text.FontSize();
        return draw;
    }

    // A label in the 3D scene faces the viewer at its object's place, sized by its distance from the main
    // camera; behind the camera it is not drawn.
    void AddWorldLabel(const engine::Text& text) {
        const engine::Camera* camera = engine::Camera::Main();
        if (!camera || text.EffectiveAlpha() <= 1e-3f || text.PlainText().empty()) return;
        const engine::Vector3 at = camera->WorldToScreenPoint(text.GetTransform().Position());
        // The z of the screen point serves as the distance from the camera. This test also keeps
        // zero and negative distances out of the division below.
        if (at.z <= camera->NearClipPlane()) return;
        // The view is 2 * z * tan(fov / 2) world units high at distance z. With 1080 pixels, 60
        // degrees and a distance of 10, that is about 11.55 units, so 93.5 pixels per world unit
        // and 0.935 per canvas unit; a font of 48 comes out at about 45 pixels.
        const float pixelsPerWorldUnit = static_cast<float>(camera->PixelHeight()) /
                                         (2 * at.z * std::tan(camera->FieldOfView() * 0.5f * kDegrees));
        const float pixelsPerUnit = pixelsPerWorldUnit * kWorldUnitsPerCanvasUnit;
        const Vector2 size{text.PreferredWidth() * pixelsPerUnit, text.PreferredHeight() * pixelsPerUnit};
        draws.push_back(
            TextDraw(text, Rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}, pixelsPerUnit));
        // Overrides the label's own alignment, so the text stays centred on the object's point
        // even if its drawn size differs from the preferred one.
        draws.back().text.alignment = engine::TextAnchor::MiddleCenter;
        draws.back().graphic = &text;
    }

    std::vector<engine::Canvas*> canvases_;
};

}  // namespace

// Maps a point of the upright layout to its place on screen; a negligible angle returns the point
// unchanged.
Vector2 UiText::Turned(Vector2 upright) const {
    return std::abs(angle) < 1e-3f ? upright : Rotated(upright, rect.Center(), angle);
}

std::vector<UiVertex> UiDrawList::ImageTriangles(const Rect& rect, Vector2 pivot, const ImageShape& shape) {
    std::vector<UiVertex> out;
    using Type = engine::Image::Type;
    // Keeping the aspect applies to simple and filled images; sliced and tiled ones use the whole
    // rectangle.
    const bool fits = shape.preserveAspect && (shape.type == Type::Simple || shape.type == Type::Filled);
    const Rect r = fits ? Fit(rect, pivot, shape.spriteSize) : rect;
    switch (shape.type) {
        case Type::Sliced:
            Sliced(out, r, shape);
            break;
        case Type::Filled:
            Filled(out, r, shape);
            break;
        case Type::Simple:
        case Type::Tiled:
            AddQuad(out, r, Rect{0, 0, 1, 1});
            break;  // tiles are stretched, as one
    }
    return out;
}

std::vector<UiDraw> UiDrawList::Build() {
    Builder builder;
    const auto& roots = engine::World::Instance().Roots();
    // A loop of its own, finished before the canvases are drawn, so every scene label comes ahead
    // of the canvas draws in the list.
    for (const auto& root : roots) builder.AddWorldLabels(*root);
    for (const auto& root : roots) builder.FindCanvases(*root);
    builder.DrawCanvases();
    return std::move(builder.draws);
}

}  // namespace desktop
