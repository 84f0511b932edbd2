/*
 * Turns the touches of each frame into press, move, drag, click and release calls on UI
 * components. Process compares the input with the pointers kept from earlier frames and calls
 * Press, Move and Release, in that order for one finger. Press fixes the targets by a hit test,
 * and the later steps use those stored handles. Handlers can change the scene or this object's
 * state during a call, so the code works on copies and looks pointers up again afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/HookGuard.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool Handles(Component& c, unsigned kind) {
    auto* h = dynamic_cast<PointerHandler*>(&c);
    return h && (h->HandledPointerEvents() & kind) && c.IsActiveAndEnabled();
}

// The object, from `start` up through its ancestors, that first has a live handler of `kind`.
GameObject* FindHandler(GameObject* start, unsigned kind) {
    for (GameObject* o = start; o; o = o->Parent()) {
        for (Component* c : o->GetComponents<Component>()) {
            if (Handles(*c, kind)) return o;
        }
    }
    return nullptr;
}

// Calls `call` on each handler of `kind` on `object`; the list is taken first, as a handler may add or remove
// components.
template <class F>
void Execute(GameObject* object, unsigned kind, F&& call) {
    if (!object) return;
    std::vector<Handle<Component>> handlers;
    for (Component* c : object->GetComponents<Component>()) {
        if (Handles(*c, kind)) handlers.emplace_back(c);
    }
    for (auto& h : handlers) {
        // Checked again because an earlier handler in this loop may have destroyed or disabled
        // this component.
        if (Component* c = h.Get(); c && Handles(*c, kind)) {
            GuardHook("a pointer event", c, [&] { call(*dynamic_cast<PointerHandler*>(c)); });
        }
    }
}

// State inherited down the tree. Visit takes it by value, so what one subtree changes does not
// reach its siblings. `placement` points into the caller's stack frame, which outlives the
// recursion below it.
struct Walk {
    const RectTransform::Placement* placement = nullptr;
    bool inCanvas = false;
    bool raycasts = true;
    bool clipped = false;
    Rect clip;
    int sortOrder = 0;
    Vector2 point;
};

struct Best {
    Graphic* graphic = nullptr;
    int sortOrder = 0;
    long long sequence = -1;
};

void Visit(GameObject& object, Walk walk, Vector2 screen, Best& best, long long& sequence) {
    if (!object.ActiveInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // A disabled canvas takes its whole subtree out of the hit test.
        if (!canvas->Enabled()) return;
        if (!walk.inCanvas) {
            walk.inCanvas = true;
            walk.sortOrder = canvas->SortingOrder();
            // Rectangles are in canvas units, so the point is converted once, at the outermost
            // canvas: pixel 540 at factor 0.5 is unit 1080.
            walk.point = screen / canvas->ScaleFactor();
        } else if (canvas->OverrideSorting()) {
            walk.sortOrder = canvas->SortingOrder();
        }
    }
    RectTransform::Placement mine;
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (rt) {
        mine = walk.placement ? rt->PlaceIn(*walk.placement) : rt->GetPlacement();
        walk.placement = &mine;
    }
    object.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        if (!g.Enabled()) return;
        // A group that ignores its parents replaces the inherited answer, so it can let touches
        // hit again under a group that passes them through.
        walk.raycasts = g.IgnoreParentGroups() ? g.BlocksRaycasts() : walk.raycasts && g.BlocksRaycasts();
    });
    if (rt) {
        const Rect world = mine.World();
        if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
            // Nested masks narrow the clip to their overlap. This comes before the hit test, so a
            // mask also clips graphics on its own object.
            walk.clip = walk.clipped ? Rect::Intersect(walk.clip, world) : world;
            walk.clipped = true;
        }
        // Counts rectangles in visiting order across all roots, so at equal sorting order the
        // higher number lies in front.
        const long long order = sequence++;
        if (walk.inCanvas && walk.raycasts && (!walk.clipped || walk.clip.Contains(walk.point)) &&
            world.Contains(walk.point)) {
            object.ForEachComponent<Graphic>([&](Graphic& g) {
                if (!g.IsActiveAndEnabled() || !g.RaycastTarget()) return;
                // The null test lets a first hit with a negative sorting order win against the
                // initial 0. Graphics on one object share `order`, so the first of them is kept.
                if (walk.sortOrder > best.sortOrder ||
                    (walk.sortOrder == best.sortOrder && order > best.sequence) || !best.graphic) {
                    best = {&g, walk.sortOrder, order};
                }
            });
        }
    }
    // Children are visited even when the point misses this rectangle, as they may reach outside
    // it.
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), walk, screen, best, sequence);
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

EventSystem::EventSystem() {
    World::Instance().AddFrameHook(FramePhase::BeforeUpdate, [this] { Process(); });
}

void EventSystem::Reset() {
    pointers_.clear();
    selected_.Reset();
    primarySeen_ = false;
    primaryPosition_ = {};
}

Graphic* EventSystem::RaycastAt(Vector2 screenPosition) const {
    Best best;
    long long sequence = 0;
    const auto& roots = World::Instance().Roots();
    for (size_t i = 0; i < roots.size(); ++i) Visit(*roots[i], Walk{}, screenPosition, best, sequence);
    return best.graphic;
}

GameObject* EventSystem::HitObject(Vector2 screenPosition) const {
    Graphic* g = RaycastAt(screenPosition);
    return g ? g->GetGameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return RaycastAt(t.position) != nullptr;
    }
    if (fingerId == 0 && primarySeen_) return RaycastAt(primaryPosition_) != nullptr;
    return false;
}

void EventSystem::SetSelected(GameObject* object) {
    // Selecting the current object again sends no callbacks.
    if (selected_.Get() == object) return;
    GameObject* old = selected_.Get();
    selected_ = Handle<GameObject>(object);
    if (old) {
        for (Selectable* s : old->GetComponents<Selectable>()) {
            if (s->IsSelected()) s->OnDeselect();
        }
    }
    // OnDeselect may have selected something else; that newer choice stands and this object gets
    // no OnSelect.
    if (object && selected_.Get() == object) {
        for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
    }
}

void EventSystem::Process() {
    if (Time::FrameCount() <= lastFrame_) Reset();  // the World was reset since the last frame
    lastFrame_ = Time::FrameCount();
    std::vector<int> present;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        present.push_back(t.fingerId);
        if (t.fingerId == 0) {
            primarySeen_ = true;
            primaryPosition_ = t.position;
        }
        const bool down = Input::GetMouseButtonDown(t.fingerId);
        const bool up = Input::GetMouseButtonUp(t.fingerId);
        if (down) {
            // The press is placed where the touch was before this frame's movement: position (110,
            // 50) with delta (10, 0) presses at (100, 50). The movement then counts towards the
            // drag threshold.
            const Vector2 pressAt = t.position - t.deltaPosition;
            Press(t.fingerId, pressAt);
            if (t.position != pressAt) Move(t.fingerId, t.position, t.deltaPosition);
        } else if (t.deltaPosition != Vector2::zero()) {
            Move(t.fingerId, t.position, t.deltaPosition);
        }
        // Handled last, so a tap that begins and ends within one frame still gets its press first.
        if (up) Release(t.fingerId, t.position, false);
    }
    // A pointer that vanished without a release (input reset) ends without a click.
    std::vector<int> gone;
    // Ids are gathered first because Release erases from `pointers_`, which would invalidate this
    // loop's iterator.
    for (const auto& [id, p] : pointers_) {
        if (std::find(present.begin(), present.end(), id) == present.end()) gone.push_back(id);
    }
    for (int id : gone) Release(id, pointers_[id].data.position, true);
}

void EventSystem::Press(int fingerId, Vector2 position) {
    // A second press without a release in between cancels the first: its targets get their up and
    // end-drag calls but no click.
    if (pointers_.count(fingerId)) Release(fingerId, position, true);
    GameObject* hit = HitObject(position);
    Pointer p;
    p.data.fingerId = fingerId;
    p.data.position = p.data.pressPosition = position;
    p.data.pressHit = p.data.currentHit = Handle<GameObject>(hit);
    p.data.eligibleForClick = true;
    GameObject* down = FindHandler(hit, PointerHandler::kDown);
    p.clickTarget = Handle<GameObject>(FindHandler(hit, PointerHandler::kClick));
    // Without a down handler the click handler stands in as press target, though no OnPointerDown
    // is sent to it.
    p.pressTarget = down ? Handle<GameObject>(down) : p.clickTarget;
    p.dragTarget = Handle<GameObject>(FindHandler(hit, PointerHandler::kDrag));
    // Pressing anywhere but on the selected object drops the focus, before the down handlers run.
    if (selected_.Get() && selected_.Get() != p.pressTarget.Get()) SetSelected(nullptr);
    // Stored before the handlers run, so a handler that resets the event system also removes this
    // press.
    pointers_[fingerId] = p;
    const PointerEventData data = p.data;
    Execute(down, PointerHandler::kDown, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int fingerId, Vector2 position, Vector2 delta) {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end()) return;
    it->second.data.position = position;
    it->second.data.delta = delta;
    it->second.data.currentHit = Handle<GameObject>(HitObject(position));
    GameObject* drag = it->second.dragTarget.Get();
    // Without a drag handler the press stays eligible for a click however far the pointer moves.
    if (!drag) return;
    if (!it->second.data.dragging) {
        // A distance equal to the threshold starts the drag: from (100, 50) to (106, 58) is
        // exactly 10.
        if (Vector2::Distance(position, it->second.data.pressPosition) < dragThreshold_) return;
        it->second.data.dragging = true;
        const Pointer began = it->second;
        // Handlers may press, release or reset pointers; each step looks this one up again.
        Execute(drag, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(began.data); });
        // When another object takes the drag, the pressed one gets its up call now and loses its
        // click. When both are the same object, the press goes on and can still end in a click.
        if (began.pressTarget.Get() != drag) {
            Execute(began.pressTarget.Get(), PointerHandler::kUp,
                    [&](PointerHandler& h) { h.OnPointerUp(began.data); });
            it = pointers_.find(fingerId);
            if (it == pointers_.end()) return;
            // Cleared so that Release does not send a second up call.
            it->second.pressTarget.Reset();
            it->second.data.eligibleForClick = false;
        }
        it = pointers_.find(fingerId);
        if (it == pointers_.end()) return;
    }
    // The frame that begins a drag also reaches this point, so OnBeginDrag is followed by OnDrag
    // at the same position.
    const Pointer now = it->second;
    Execute(now.dragTarget.Get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(now.data); });
}

void EventSystem::Release(int fingerId, Vector2 position, bool canceled) {
    auto it = pointers_.find(fingerId);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    // Erased before any handler runs, so a nested release of this finger finds nothing and no call
    // is sent twice.
    pointers_.erase(it);
    p.data.position = position;
    p.data.currentHit = Handle<GameObject>(canceled ? nullptr : HitObject(position));
    const PointerEventData data = p.data;
    Execute(p.pressTarget.Get(), PointerHandler::kUp, [&](PointerHandler& h) { h.OnPointerUp(data); });
    GameObject* click = p.clickTarget.Get();
    // The handlers are compared, not the graphics hit: pressing a button's label and releasing on
    // its icon is still a click.
    if (!canceled && p.data.eligibleForClick && click &&
        FindHandler(p.data.currentHit.Get(), PointerHandler::kClick) == click) {
        Execute(click, PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(data); });
    }
    // Comes after up and click, and is sent for a canceled pointer too, so a drag that began is
    // also ended.
    if (p.data.dragging) {
        Execute(p.dragTarget.Get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace engine
