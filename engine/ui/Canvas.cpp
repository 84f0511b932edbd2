#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

// Every canvas that has awoken and is not yet destroyed, in the order they awoke. Never freed: a canvas
// destroyed during exit, after function statics are gone, still takes itself out.
std::vector<Canvas*>& AwakeCanvases() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

// How much of an object the dirty layout redoes, from what its parent found.
enum class Redo { None, Self, Subtree };

void RebuildGroups(GameObject& object) {
    object.ForEachComponent<LayoutGroup>([](LayoutGroup& group) {
        if (group.IsActiveAndEnabled()) group.Rebuild();
    });
}

// Every active object under `object`, whatever was marked.
void LayOutFully(GameObject& object, const RectTransform::Placement* parent) {
    if (!object.ActiveInHierarchy()) return;
    RebuildGroups(object);
    RectTransform::Placement mine;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        mine = parent ? rt->PlaceIn(*parent) : rt->GetPlacement();
        rt->TakeLaidRect(mine.rect);
        parent = &mine;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) LayOutFully(*object.Child(i), parent);
}

// A skipped inactive tree keeps no marks: its activation marks all of it.
void ClearDirt(GameObject& object) {
    const unsigned char dirt = object.LayoutDirtFlags();
    if (dirt == 0) return;
    object.ClearLayoutDirt();
    if (!(dirt & GameObject::kLayoutBelow)) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) ClearDirt(*object.Child(i));
}

// The same steps as LayOutFully, in the same order, on what can have changed: an object marked or told to
// redo, the path down to marks, and the children of a rectangle that changed.
// What is skipped would come out as it is: each step computes from the marked inputs alone.
void LayOutDirty(GameObject& object, const RectTransform::Placement* parent, Redo redo) {
    const unsigned char dirt = object.LayoutDirtFlags();
    if (!object.ActiveInHierarchy()) {
        ClearDirt(object);
        return;
    }
    if (redo == Redo::None && (dirt & GameObject::kLayoutSubtree)) redo = Redo::Subtree;
    if (redo == Redo::None && (dirt & GameObject::kLayoutSelf)) redo = Redo::Self;
    if (redo == Redo::None && !(dirt & GameObject::kLayoutBelow)) return;

    // The groups place the children: they run when this object or one of its children changed.
    bool childChanged = redo != Redo::None;
    for (size_t i = 0; i < object.ChildCount() && !childChanged; ++i) {
        childChanged =
            object.Child(i)->LayoutDirtFlags() & (GameObject::kLayoutSelf | GameObject::kLayoutSubtree);
    }
    if (childChanged) {
        // What a group moves is marked by the rectangle's setters and laid out below.
        RebuildGroups(object);
    }
    Redo children = redo == Redo::Subtree ? Redo::Subtree : Redo::None;
    RectTransform::Placement mine;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        mine = parent ? rt->PlaceIn(*parent) : rt->GetPlacement();
        if (rt->TakeLaidRect(mine.rect) && children == Redo::None) children = Redo::Self;
        parent = &mine;
    } else if (redo == Redo::Self) {
        // Placed through this object, the children see the same change of rectangle.
        children = Redo::Self;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) LayOutDirty(*object.Child(i), parent, children);
    object.ClearLayoutDirt();
}

// Only the top-most canvases: a nested one is laid out within its parent's tree.
std::vector<GameObject*> TopCanvases() {
    std::vector<GameObject*> tops;
    for (Canvas* canvas : AwakeCanvases()) {
        GameObject* object = canvas->GetGameObject();
        if (!object->ActiveInHierarchy()) continue;
        const GameObject* parent = object->Parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        tops.push_back(object);
    }
    return tops;
}

}  // namespace

Canvas::~Canvas() { std::erase(AwakeCanvases(), this); }

void Canvas::Awake() {
    AwakeCanvases().push_back(this);
    RectTransform::Ensure(*GetGameObject());
    // Hooks outlive World::Reset, so one registration serves every later canvas.
    static const bool hooked = [] {
        World::Instance().AddFrameHook(FramePhase::AfterLateUpdate, [] { ForceUpdateCanvases(); });
        return true;
    }();
    (void)hooked;
    EventSystem::Instance();
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* o = GetGameObject()->Parent(); o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

const Canvas* Canvas::RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    const CanvasScaler* scaler = root->GetGameObject()->GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

Vector2 Canvas::Size() const {
    const float f = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / f, static_cast<float>(Screen::Height()) / f};
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

void Canvas::ForceUpdateCanvases() {
    // A top is always placed: the screen's size and the canvas scaler set its rectangle unmarked.
    for (GameObject* object : TopCanvases()) LayOutDirty(*object, nullptr, Redo::Self);
}

void Canvas::LayOutEveryCanvasFully() {
    for (GameObject* object : TopCanvases()) LayOutFully(*object, nullptr);
}

}  // namespace engine
