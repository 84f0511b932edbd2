/*
 * Builds and edits the scene tree. An object owns its children and components, while roots belong
 * to the World, so moving an object means moving its unique_ptr from one list to another.
 * Creating, moving, reordering or switching an object marks layout dirt up its parent chain, and a
 * new parent also bumps the hierarchy count that caches compare against. Activation runs from
 * parent to child through RefreshActive, which has the World activate or deactivate components.
 * Those calls can change the tree again, so the order in which links, pose and active state are
 * updated matters.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Splits "a/b/c" into its first name and the rest.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    const size_t slash = path.find('/');
    // A trailing slash leaves the rest empty, just as no slash does: "a/" and "a" both give "a"
    // and nothing.
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is linked by hand instead of through Attach, so the World is not told of it,
    // and its flags are preset to awoken and enabled. Pushing it here, before anything can be
    // attached, puts it at index 0.
    auto transform = std::make_unique<Transform>();
    transform->updates_ = false;
    transform->gameObject_ = this;
    transform->awoken_ = true;
    transform->enabledCalled_ = true;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

// Both loops take the last element first, so the transform, at the front of its list, goes after
// the children and the other components.
GameObject::~GameObject() {
    // Children first, so that each can still see its parent while it goes.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        // A new object is active itself, so its effective state equals its parent's. It can be
        // copied directly because nothing but the transform is attached yet.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        World::Instance().AddRoot(std::move(owned));
    }
    raw->MarkLayoutDirty(true);
    return raw;
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Skipped while inactive, the tree may have changed unseen.
    MarkLayoutDirty(true);
    // A root counts as having an active parent. Under an inactive parent the effective state stays
    // false whatever the new flag is, and the flag takes effect once the parent turns active.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: descendants depend on this object through that value
    // alone, so theirs cannot change either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Instance();
    const bool constructing = world.Constructing();
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            // While the World is constructing, components that have not awoken yet are passed over
            // here.
            if (!constructing || c.awoken_) world.Activate(c);
        } else {
            world.Deactivate(c);
            world.Routines().StopAllOf(&c);
            c.CancelAllInvokes();
        }
        if (activeInHierarchy_ != now) return;  // a hook flipped this object again; that call finished the job
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : World::Instance().Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : World::Instance().roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto owned = std::move(siblings[static_cast<size_t>(from)]);
    // `to` is the final position because the erase comes first: in A B C D, moving A to 2 leaves B
    // C D, and the insert gives B C A D.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
    MarkLayoutDirty();
}

void GameObject::MarkLayoutDirty(bool subtree) {
    layoutDirt_ |= subtree ? (kLayoutSelf | kLayoutSubtree) : kLayoutSelf;
    // The climb stops at the first ancestor already flagged, since by the invariant everything
    // above that one is flagged too. parent_ must be up to date before this runs, which is why
    // Create and SetParent link the object first.
    for (GameObject* o = parent_; o && !(o->layoutDirt_ & kLayoutBelow); o = o->parent_) {
        o->layoutDirt_ |= kLayoutBelow;
    }
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

namespace {
// Starts at 1, so a cache that begins with 0 does not match at first.
unsigned long long hierarchyVersion = 1;
}  // namespace

unsigned long long HierarchyVersion() { return hierarchyVersion; }

void HierarchyChanged() { ++hierarchyVersion; }

bool GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    // With the same parent the object just becomes the last sibling, as the huge index is clamped
    // to the end. Pose, activation and the hierarchy count stay as they are.
    if (parent == parent_) {
        SetSiblingIndex(1 << 30);
        return true;
    }
    // IsChildOf is true for the object itself, so parenting it to itself is refused too. Either
    // move would close a cycle, and the walk in Root would never end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot move \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
        return false;
    }
    Transform& t = *transform_;
    // Read before anything is unlinked, while the object still hangs under its old parent.
    const Vector3 worldPos = t.Position();
    const Quaternion worldRot = t.Rotation();
    const Vector3 worldScale = t.LossyScale();

    GameObject* const oldParent = parent_;
    // Between leaving the old list and entering the new one, this pointer alone keeps the object
    // alive.
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = World::Instance().TakeRoot(this);
    }
    parent_ = parent;
    HierarchyChanged();
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        World::Instance().AddRoot(std::move(owned));
    }
    t.InvalidateWorld();
    // Both parents' layout groups change too: the old one through its child list, marked here, the new one
    // through this object's mark.
    if (oldParent) oldParent->MarkLayoutDirty();
    MarkLayoutDirty(true);

    if (keepWorldPose) {
        t.SetPosition(worldPos);
        t.SetRotation(worldRot);
        // The local scale is the world scale divided per axis by the new parent's: 6 under a
        // parent at 2 gives 3. A parent axis of 0 gives 0 instead of a division by zero.
        const Vector3 parentScale = parent ? parent->transform_->LossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        t.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                         safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so that hooks run by a change of activation find the new parent, sibling list
    // and pose in place.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return true;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto [first, rest] = SplitFirst(path);
    // Children sharing a name are tried in turn, so "a/b" is found even when just the second "a"
    // has a "b".
    for (auto& c : children_) {
        if (c->name_ == first) {
            if (rest.empty()) return c.get();
            if (GameObject* found = c->FindChild(rest)) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (auto& c : children_) {
        if (GameObject* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindAllDeep(std::string_view name) {
    std::vector<GameObject*> found;
    // A std::function lets the lambda call itself. Matches are listed parent before child, in
    // sibling order.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.name_ == name) found.push_back(&o);
        for (auto& c : o.children_) walk(*c);
    };
    walk(*this);
    return found;
}

GameObject* GameObject::Find(std::string_view path) {
    auto [first, rest] = SplitFirst(path);
    for (auto& r : World::Instance().Roots()) {
        if (r->name_ != first || !r->activeInHierarchy_) continue;
        // FindChild returns inactive objects as well, so the result is checked before it is
        // accepted.
        GameObject* found = rest.empty() ? r.get() : r->FindChild(rest);
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

void GameObject::SetPersistent(bool persistent) {
    GameObject* root = Root();
    if (root != this) Log::Warning("Only a root object can be kept across scenes; keeping its root");
    root->persistent_ = persistent;
}

int GameObject::SendMessage(const std::string& name, const std::string& argument, bool required) {
    int called = 0;
    // Index loop over handles: an operation may add or destroy components.
    std::vector<Handle<Component>> targets;
    // The receivers are fixed before the first call, so a component that an operation adds is not
    // called in this round.
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || c->destroyed_ || !c->Enabled() || !c->HasOperation(name)) continue;
        c->CallOperation(name, argument);
        ++called;
    }
    if (called == 0 && required) Log::Error("SendMessage " + name + " has no receiver on \"" + name_ + "\"");
    return called;
}

// Takes ownership for AddComponent. The object link and the list entry are set before the World
// hears of the component, so whatever OnAttached runs can already reach the object and find the
// component on it. The reference survives the move, which hands over the pointer and leaves the
// component where it is.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // A RectTransform changes how every child is placed.
    MarkLayoutDirty(true);
    World::Instance().OnAttached(c);
}

}  // namespace engine
