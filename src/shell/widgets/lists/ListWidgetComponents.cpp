/*
 * Teaches the component registry to build the list, page, carousel and long-text widgets from JSON
 * fields. Each reader collects its values into locals, checks them, and only then calls the
 * widget's setters, so a refused field leaves that reader's widget settings as they were. Failure
 * travels back as false with a message in the error string. Two helpers turn text fields into
 * loaded templates and child rectangles.
 */
#include "src/shell/widgets/lists/ListWidgetComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/shell/widgets/lists/LoopList.h"
#include "src/shell/widgets/lists/MyScrollView.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/widgets/text/LongText.h"

namespace game {

namespace {

using nlohmann::json;
using namespace engine::PrefabFields;

// A template by resource path; no field or empty text: none.
bool ReadTemplate(const json& f, const char* key, std::shared_ptr<engine::Template>& out, std::string& e) {
    std::string path;
    if (!ReadString(f, key, path, e)) return false;
    // Success without touching `out`: the caller's starting value stands, be it null or the
    // template already set.
    if (path.empty()) return true;
    out = engine::Resources::Load<engine::Template>(path);
    if (!out) {
        e = std::string("\"") + key + "\": no template at \"" + path + "\"";
        return false;
    }
    return true;
}

// A descendant's rectangle by '/' path; no field or empty text: none.
bool ReadChildRect(engine::Component& owner, const json& f, const char* key, engine::RectTransform*& out,
                   std::string& e) {
    std::string path;
    if (!ReadString(f, key, path, e)) return false;
    if (path.empty()) return true;
    // The path is resolved at once from the owner's object, so the child must already exist when
    // the component's fields are read.
    engine::GameObject* child = owner.GetGameObject()->FindChild(path);
    if (!child) {
        e = std::string("\"") + key + "\": no child \"" + path + "\"";
        return false;
    }
    out = engine::RectTransform::Ensure(*child);
    return true;
}

bool ReadPageView(UIPageView& v, const json& f, std::string& e) {
    // The locals start from the view's present values, so a field that is left out keeps its
    // setting.
    std::shared_ptr<engine::Template> templ = v.pageTemplate();
    int spacing = v.spacing(), pages = v.realInstancePageNum();
    float smooth = v.smooth();
    // The chain stops at the first reader that fails, which leaves that reader's message in `e`.
    if (!ReadTemplate(f, "pageTemplate", templ, e) || !ReadInt(f, "spacing", spacing, e) ||
        !ReadInt(f, "realInstancePageNum", pages, e) || !ReadFloat(f, "smooth", smooth, e)) {
        return false;
    }
    // The setter is skipped when the template is unchanged, as it is when the field is absent.
    if (templ != v.pageTemplate()) v.SetPageTemplate(templ);
    v.SetSpacing(spacing);
    v.SetRealInstancePageNum(pages);
    v.SetSmooth(smooth);
    return true;
}

bool ReadLoopList(LoopList& l, const json& f, std::string& e) {
    // Null here means "not given": the setters for template, scroll view and grid are called only
    // for parts that were named, while the numbers start from the current values.
    std::shared_ptr<engine::Template> templ;
    engine::RectTransform* scrollObject = nullptr;
    engine::RectTransform* grid = nullptr;
    float size = l.itemSize(), space = l.space();
    int count = l.instantiatCount();
    std::string axis;
    if (!ReadTemplate(f, "itemTemplate", templ, e) || !ReadChildRect(l, f, "scrollRect", scrollObject, e) ||
        !ReadChildRect(l, f, "gridRect", grid, e) || !ReadFloat(f, "itemSize", size, e) ||
        !ReadFloat(f, "space", space, e) || !ReadInt(f, "instantiatCount", count, e) ||
        !ReadString(f, "axis", axis, e)) {
        return false;
    }
    // The match is exact, so "vertical" is refused. An empty text passes and leaves the axis
    // alone.
    if (!axis.empty() && axis != "Vertical" && axis != "Horizontal") {
        e = "\"axis\" has no value \"" + axis + "\"";
        return false;
    }
    if (scrollObject) {
        // The helper yields only a rectangle, so the scroll view is looked up on the same object.
        // This is the last check, and it comes before the first setter so that a refusal changes
        // nothing on the list.
        engine::ScrollRect* scroll = scrollObject->GetGameObject()->GetComponent<engine::ScrollRect>();
        if (!scroll) {
            e = "\"scrollRect\": the child has no ScrollRect";
            return false;
        }
        l.SetScrollRect(scroll);
    }
    if (grid) l.SetGridRect(grid);
    if (templ) l.SetItemTemplate(templ);
    if (!axis.empty()) l.SetAxis(axis == "Vertical" ? LoopList::Axis::Vertical : LoopList::Axis::Horizontal);
    l.SetItemSize(size);
    l.SetSpace(space);
    l.SetInstantiatCount(count);
    return true;
}

bool ReadCarousel(MyScrollView& c, const json& f, std::string& e) {
    std::shared_ptr<engine::Template> templ;
    engine::RectTransform* root = nullptr;
    int max = c.max(), mid = c.midIndex();
    float normal = c.normalScale(), midScale = c.midScale(), space = c.space(), moveTime = c.moveTime();
    if (!ReadTemplate(f, "cellTemplate", templ, e) || !ReadChildRect(c, f, "root", root, e) ||
        !ReadInt(f, "max", max, e) || !ReadInt(f, "midIndex", mid, e) ||
        !ReadFloat(f, "normalScale", normal, e) || !ReadFloat(f, "midScale", midScale, e) ||
        !ReadFloat(f, "space", space, e) || !ReadFloat(f, "moveTime", moveTime, e)) {
        return false;
    }
    // A template or root that was not named stays as it is; the numbers can be set without a check
    // because they began as the current ones.
    if (templ) c.SetCellTemplate(templ);
    if (root) c.SetRoot(root);
    c.SetMax(max);
    c.SetMidIndex(mid);
    c.SetNormalScale(normal);
    c.SetMidScale(midScale);
    c.SetSpace(space);
    c.SetMoveTime(moveTime);
    return true;
}

bool ReadLongText(LongText& t, const json& f, std::string& e) {
    std::shared_ptr<engine::Template> templ;
    float padding = t.paddingTop();
    if (!ReadTemplate(f, "textTemplate", templ, e) || !ReadFloat(f, "paddingTop", padding, e)) return false;
    // Without a "textTemplate" the current template is kept.
    if (templ) t.SetTextTemplate(templ);
    t.SetPaddingTop(padding);
    return true;
}

}  // namespace

// Has to run before a layout using these names is built, since the registry finds a reader by its
// name.
void RegisterListWidgetComponents() {
    // The page view is a scroll view: its scroll fields ("content", "inertia", ...) are the scroll view's
    // own, read by the engine's reader, which finds the page view as the object's ScrollRect.
    engine::ComponentRegistry::Register(
        "UIPageView",
        [](engine::GameObject& object, const json& fields, std::string& error) -> engine::Component* {
            // The page view is looked for first, because it also counts as a ScrollRect: the check
            // below would otherwise refuse an object that already has one. A view that is found is
            // reused and given the new fields.
            UIPageView* view = object.GetComponent<UIPageView>();
            if (!view) {
                if (object.GetComponent<engine::ScrollRect>()) {
                    error = "the object already has a scroll view; a UIPageView is one itself";
                    return nullptr;
                }
                view = object.AddComponent<UIPageView>();
            }
            // The view must be on the object by this point so that the scroll fields go to it. The
            // page fields follow from the same JSON object, and a failure in either step returns
            // null with `error` filled.
            if (!engine::ComponentRegistry::Add("ScrollRect", object, fields, error)) return nullptr;
            return ReadPageView(*view, fields, error) ? view : nullptr;
        });
    // These three need no lookup of their own; each reader is handed the component and fills it.
    engine::ComponentRegistry::Register<LoopList>("LoopList", ReadLoopList);
    engine::ComponentRegistry::Register<MyScrollView>("MyScrollView", ReadCarousel);
    engine::ComponentRegistry::Register<LongText>("LongText", ReadLongText);
}

}  // namespace game
