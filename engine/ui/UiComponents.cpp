#include "engine/ui/UiComponents.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

using nlohmann::json;
using namespace PrefabFields;

constexpr std::array<const char*, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft",  "LowerCenter",  "LowerRight"};

bool ReadGraphic(Graphic& g, const json& f, std::string& e) {
    Color color = g.GetColor();
    bool raycast = g.RaycastTarget();
    if (!ReadColor(f, "color", color, e) || !ReadBool(f, "raycastTarget", raycast, e)) return false;
    g.SetColor(color);
    g.SetRaycastTarget(raycast);
    return true;
}

bool ReadSelectable(Selectable& s, const json& f, std::string& e) {
    bool interactable = s.Interactable();
    if (!ReadBool(f, "interactable", interactable, e)) return false;
    s.SetInteractable(interactable);
    return true;
}

RectTransform* ChildRect(Component& owner, const json& f, const char* key, std::string& e, bool& ok) {
    std::string path;
    ok = ReadString(f, key, path, e);
    if (!ok || path.empty()) return nullptr;
    GameObject* child = owner.GetGameObject()->FindChild(path);
    if (!child) {
        e = std::string("\"") + key + "\": no child \"" + path + "\"";
        ok = false;
        return nullptr;
    }
    return RectTransform::Ensure(*child);
}

}  // namespace

void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform", [](RectTransform& r, const json& f, std::string& e) {
        Vector2 anchorMin = r.AnchorMin(), anchorMax = r.AnchorMax(), pivot = r.Pivot();
        Vector2 position = r.AnchoredPosition(), size = r.SizeDelta();
        bool stretch = false;
        if (!ReadVector2(f, "anchorMin", anchorMin, e) || !ReadVector2(f, "anchorMax", anchorMax, e) ||
            !ReadVector2(f, "pivot", pivot, e) || !ReadVector2(f, "anchoredPosition", position, e) ||
            !ReadVector2(f, "sizeDelta", size, e) || !ReadBool(f, "stretch", stretch, e)) {
            return false;
        }
        // true: a decoration of the parent; a name: of that sibling.
        if (auto it = f.find("decoration"); it != f.end()) {
            if (it->is_boolean()) {
                r.SetDecoration(it->get<bool>());
            } else if (it->is_string() && !it->get<std::string>().empty()) {
                r.SetDecoration(true, it->get<std::string>());
            } else {
                e = "\"decoration\" must be true, false or a sibling's name";
                return false;
            }
        }
        if (stretch) {
            r.Stretch();
            return true;
        }
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return true;
    });
    ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const json& f, std::string& e) {
        int order = c.SortingOrder();
        bool override = c.OverrideSorting();
        if (!ReadInt(f, "sortingOrder", order, e) || !ReadBool(f, "overrideSorting", override, e)) return false;
        c.SetSortingOrder(order);
        c.SetOverrideSorting(override);
        return true;
    });
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& c, const json& f, std::string& e) {
        CanvasScaler::ScaleMode mode = c.Mode();
        Vector2 reference{Canvas::kDesignWidth, Canvas::kDesignHeight};
        float match = c.MatchWidthOrHeight(), factor = c.ConstantScaleFactor();
        if (!ReadEnum(f, "mode", std::array<const char*, 2>{"ConstantPixelSize", "ScaleWithScreenSize"}, mode, e) ||
            !ReadVector2(f, "referenceResolution", reference, e) || !ReadFloat(f, "match", match, e) ||
            !ReadFloat(f, "scaleFactor", factor, e)) {
            return false;
        }
        c.SetMode(mode);
        c.SetReferenceResolution(reference);
        c.SetMatchWidthOrHeight(match);
        c.SetScaleFactor(factor);
        return true;
    });
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const json& f, std::string& e) {
        float alpha = g.Alpha();
        bool interactable = g.Interactable(), blocks = g.BlocksRaycasts(), ignore = g.IgnoreParentGroups();
        if (!ReadFloat(f, "alpha", alpha, e) || !ReadBool(f, "interactable", interactable, e) ||
            !ReadBool(f, "blocksRaycasts", blocks, e) || !ReadBool(f, "ignoreParentGroups", ignore, e)) {
            return false;
        }
        g.SetAlpha(alpha);
        g.SetInteractable(interactable);
        g.SetBlocksRaycasts(blocks);
        g.SetIgnoreParentGroups(ignore);
        return true;
    });
    ComponentRegistry::Register<Image>("Image", [](Image& i, const json& f, std::string& e) {
        std::string sprite = i.Sprite();
        Image::Type type = i.GetType();
        Image::FillMethod method = i.GetFillMethod();
        int origin = i.FillOrigin();
        float fill = i.FillAmount();
        bool grey = i.Grey(), aspect = i.PreserveAspect(), clockwise = i.FillClockwise();
        if (!ReadGraphic(i, f, e) || !ReadString(f, "sprite", sprite, e) ||
            !ReadEnum(f, "imageType", std::array<const char*, 4>{"Simple", "Sliced", "Tiled", "Filled"}, type, e) ||
            !ReadEnum(f, "fillMethod",
                      std::array<const char*, 5>{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"},
                      method, e) ||
            !ReadInt(f, "fillOrigin", origin, e) || !ReadBool(f, "fillClockwise", clockwise, e) ||
            !ReadFloat(f, "fillAmount", fill, e) || !ReadBool(f, "grey", grey, e) ||
            !ReadBool(f, "preserveAspect", aspect, e)) {
            return false;
        }
        i.SetSprite(sprite);
        i.SetType(type);
        i.SetFillMethod(method);
        i.SetFillOrigin(origin);
        i.SetFillClockwise(clockwise);
        i.SetFillAmount(fill);
        i.SetGrey(grey);
        i.SetPreserveAspect(aspect);
        return true;
    });
    ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& i, const json& f, std::string& e) {
        std::string texture = i.Texture();
        if (!ReadGraphic(i, f, e) || !ReadString(f, "texture", texture, e)) return false;
        i.SetTexture(texture);
        return true;
    });
    ComponentRegistry::Register<Text>("Text", [](Text& t, const json& f, std::string& e) {
        std::string text = t.GetText(), font = t.Font();
        int size = t.FontSize();
        TextAnchor alignment = t.Alignment();
        bool rich = t.SupportRichText();
        if (!ReadGraphic(t, f, e) || !ReadString(f, "text", text, e) || !ReadString(f, "font", font, e) ||
            !ReadInt(f, "fontSize", size, e) || !ReadEnum(f, "alignment", kAnchors, alignment, e) ||
            !ReadBool(f, "richText", rich, e)) {
            return false;
        }
        t.SetText(text);
        t.SetFont(font);
        t.SetFontSize(size);
        t.SetAlignment(alignment);
        t.SetSupportRichText(rich);
        return true;
    });
    ComponentRegistry::Register<Button>("Button", [](Button& b, const json& f, std::string& e) {
        return ReadSelectable(b, f, e);
    });
    ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, const json& f, std::string& e) {
        bool on = t.IsOn();
        if (!ReadSelectable(t, f, e) || !ReadBool(f, "isOn", on, e)) return false;
        t.SetIsOnWithoutNotify(on);
        return true;
    });
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const json& f, std::string& e) {
        bool allow = g.AllowSwitchOff();
        if (!ReadBool(f, "allowSwitchOff", allow, e)) return false;
        g.SetAllowSwitchOff(allow);
        return true;
    });
    ComponentRegistry::Register<Slider>("Slider", [](Slider& s, const json& f, std::string& e) {
        float min = s.MinValue(), max = s.MaxValue(), value = s.Value();
        bool whole = s.WholeNumbers();
        if (!ReadSelectable(s, f, e) || !ReadFloat(f, "min", min, e) || !ReadFloat(f, "max", max, e) ||
            !ReadFloat(f, "value", value, e) || !ReadBool(f, "wholeNumbers", whole, e)) {
            return false;
        }
        if (!s.SetRange(min, max)) {
            e = "\"min\" must be below \"max\"";
            return false;
        }
        s.SetWholeNumbers(whole);
        s.SetValueWithoutNotify(value);
        return true;
    });
    ComponentRegistry::Register<InputField>("InputField", [](InputField& i, const json& f, std::string& e) {
        std::string text = i.GetText();
        int limit = i.CharacterLimit();
        if (!ReadSelectable(i, f, e) || !ReadString(f, "text", text, e) || !ReadInt(f, "characterLimit", limit, e)) {
            return false;
        }
        i.SetCharacterLimit(limit);
        i.SetTextWithoutNotify(text);
        return true;
    });
    ComponentRegistry::Register<Dropdown>("Dropdown", [](Dropdown& d, const json& f, std::string& e) {
        if (!ReadSelectable(d, f, e)) return false;
        if (f.contains("options")) {
            if (!f["options"].is_array()) {
                e = "\"options\" must be a list of texts";
                return false;
            }
            std::vector<std::string> options;
            for (const auto& o : f["options"]) {
                if (!o.is_string()) {
                    e = "\"options\" must be a list of texts";
                    return false;
                }
                options.push_back(o.get<std::string>());
            }
            d.ClearOptions();
            d.AddOptions(options);
        }
        return true;
    });
    ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const json& f, std::string& e) {
        bool horizontal = s.Horizontal(), vertical = s.Vertical(), inertia = s.Inertia();
        float rate = s.DecelerationRate();
        ScrollRect::MovementType movement = s.GetMovementType();
        if (!ReadBool(f, "horizontal", horizontal, e) || !ReadBool(f, "vertical", vertical, e) ||
            !ReadBool(f, "inertia", inertia, e) || !ReadFloat(f, "decelerationRate", rate, e) ||
            !ReadEnum(f, "movementType", std::array<const char*, 3>{"Unrestricted", "Elastic", "Clamped"}, movement,
                      e)) {
            return false;
        }
        bool ok = true;
        if (RectTransform* content = ChildRect(s, f, "content", e, ok)) s.SetContent(content);
        if (!ok) return false;
        if (RectTransform* viewport = ChildRect(s, f, "viewport", e, ok)) s.SetViewport(viewport);
        if (!ok) return false;
        s.SetHorizontal(horizontal);
        s.SetVertical(vertical);
        s.SetInertia(inertia);
        s.SetDecelerationRate(rate);
        s.SetMovementType(movement);
        return true;
    });
    ComponentRegistry::Register<LayoutGroup>("LayoutGroup", [](LayoutGroup& g, const json& f, std::string& e) {
        LayoutGroup::Kind kind = g.GetKind();
        Vector2 spacing = g.Spacing(), cell = g.CellSize();
        TextAnchor alignment = g.ChildAlignment();
        if (!ReadEnum(f, "kind", std::array<const char*, 3>{"Horizontal", "Vertical", "Grid"}, kind, e) ||
            !ReadVector2(f, "spacing", spacing, e) || !ReadVector2(f, "cellSize", cell, e) ||
            !ReadEnum(f, "childAlignment", kAnchors, alignment, e)) {
            return false;
        }
        if (f.contains("padding")) {
            const json& p = f["padding"];
            if (!p.is_array() || p.size() != 4 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number() ||
                !p[3].is_number()) {
                e = "\"padding\" must be [left, right, top, bottom]";
                return false;
            }
            g.SetPadding({p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()});
        }
        g.SetKind(kind);
        g.SetSpacing(spacing);
        g.SetCellSize(cell);
        g.SetChildAlignment(alignment);
        return true;
    });
    ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& l, const json& f, std::string& e) {
        bool ignore = l.IgnoreLayout();
        float w = l.PreferredWidth(), h = l.PreferredHeight();
        if (!ReadBool(f, "ignoreLayout", ignore, e) || !ReadFloat(f, "preferredWidth", w, e) ||
            !ReadFloat(f, "preferredHeight", h, e)) {
            return false;
        }
        l.SetIgnoreLayout(ignore);
        l.SetPreferredWidth(w);
        l.SetPreferredHeight(h);
        return true;
    });
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::Register<RectMask>("RectMask");
}

}  // namespace engine
