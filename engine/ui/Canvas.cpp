#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

void UpdateTree(GameObject& object, const RectTransform::Placement* parent) {
    if (!object.ActiveInHierarchy()) return;
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->IsActiveAndEnabled()) group->Rebuild();
    }
    RectTransform::Placement mine;
    if (RectTransform* rt = object.GetComponent<RectTransform>()) {
        mine = parent ? rt->PlaceIn(*parent) : rt->GetPlacement();
        parent = &mine;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) UpdateTree(*object.Child(i), parent);
}

}  // namespace

void Canvas::Awake() {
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
    const auto& roots = World::Instance().Roots();
    for (size_t i = 0; i < roots.size(); ++i) UpdateTree(*roots[i], nullptr);
}

}  // namespace engine
