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

void UpdateTree(GameObject& object, const RectTransform::Placement* parent) {
    if (!object.ActiveInHierarchy()) return;
    object.ForEachComponent<LayoutGroup>([](LayoutGroup& group) {
        if (group.IsActiveAndEnabled()) group.Rebuild();
    });
    RectTransform::Placement mine;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        mine = parent ? rt->PlaceIn(*parent) : rt->GetPlacement();
        parent = &mine;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) UpdateTree(*object.Child(i), parent);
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
    // Only the top-most canvases: a nested one is laid out within its parent's tree.
    std::vector<GameObject*> tops;
    for (Canvas* canvas : AwakeCanvases()) {
        GameObject* object = canvas->GetGameObject();
        if (!object->ActiveInHierarchy()) continue;
        const GameObject* parent = object->Parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        tops.push_back(object);
    }
    for (GameObject* object : tops) UpdateTree(*object, nullptr);
}

}  // namespace engine
