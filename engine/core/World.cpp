/*
 * Owns the root objects and takes their components from attachment to destruction, frame by frame.
 * OnAttached lists a component and Activate wakes it, at once or when the outermost
 * ConstructionScope closes; Activate also queues it for the Start that Step runs before its first
 * Update. Destroy marks and queues, and ProcessDestroys later runs the hooks and frees the memory
 * through DestroyImmediate. Flags on the component record which hooks have run. Because hooks can
 * change the very lists being walked, queues are moved out before use and a departed component
 * leaves a null slot until CompactBehaviours.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/FileRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

World& World::Instance() {
    static World world;
    return world;
}

// Objects go before the bookkeeping their destructors report to.
World::~World() { roots_.clear(); }

void World::Step(float unscaledSeconds) {
    if (inFrame_) {
        Log::Error("World::Step called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    Time::BeginFrame(unscaledSeconds);
    Input::BeginFrame();
    MainThreadQueue::Instance().Drain();
    Resources::CompletePending();
    RunHooks(FramePhase::BeforeUpdate);

    // Taken out whole, so a component enabled by one of these Start calls lands in the emptied
    // queue and starts next frame.
    auto starting = std::move(startQueue_);
    startQueue_.clear();
    for (auto& handle : starting) {
        Component* c = handle.Get();
        if (!c) continue;
        // Cleared before the checks below, so that a component skipped for being disabled can be
        // queued again by Activate.
        c->queuedForStart_ = false;
        if (c->started_ || c->pendingDestroy_) continue;
        if (!c->enabledCalled_) continue;  // queued again when it is next enabled
        // Set before the call: a Start that throws is not tried again, and the component still
        // gets its updates.
        c->started_ = true;
        GuardHook("Start", c, [c] { c->Start(); });
    }

    // Index loops over the length at the start: an Update may add components, which wait for the next frame.
    const size_t count = updaters_.items.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh each round, since an earlier Update may have destroyed this component and
        // left null here.
        Component* c = updaters_.items[i];
        if (c && c->started_ && c->enabledCalled_) GuardHook("Update", c, [c] { c->Update(); });
    }

    timers_.RunDue();
    routines_.RunFramePass();
    RunHooks(FramePhase::AfterUpdate);

    // Counted anew, so components attached during Update are within range, but started_ keeps them
    // out until their Start has run.
    const size_t lateCount = lateUpdaters_.items.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = lateUpdaters_.items[i];
        if (c && c->started_ && c->enabledCalled_) GuardHook("LateUpdate", c, [c] { c->LateUpdate(); });
    }
    RunHooks(FramePhase::AfterLateUpdate);
    routines_.RunEndOfFramePass();

    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // Emptied before the load, so a LoadScene call made by the builder is kept for the end of
        // the next frame.
        std::string scene = std::move(pendingScene_);
        pendingScene_.clear();
        DoLoadScene(scene);
        // Carries out the Destroy calls made by the builder or by the hooks that ran during the
        // load.
        ProcessDestroys();
    }
    RunHooks(FramePhase::EndOfFrame);
    // Closing the gaps moves components to other indices, so it waits until the update loops are
    // over.
    CompactBehaviours();
    Settings::Instance().SaveIfDirty();  // queued: the writer thread waits for the disk, not the frame
    inFrame_ = false;
}

void World::Reset() {
    pendingScene_.clear();
    while (!roots_.empty()) DestroyImmediate(roots_.back().get());
    // The queues are emptied after the objects are gone, because OnDisable and OnDestroy may still
    // have added routines, timers or destroys.
    routines_.Clear();
    timers_.Clear();
    startQueue_.clear();
    destroyObjects_.clear();
    destroyComponents_.clear();
    deferredAwake_.clear();
    constructionDepth_ = 0;
    CompactBehaviours();
    activeScene_.clear();
    paused_ = false;
    MainThreadQueue::Instance().Clear();
    Resources::Reset();
    FileRequest::Reset();
    Input::Reset();
    Time::Reset();
}

size_t World::ObjectCount() const {
    size_t n = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        ++n;
        for (size_t i = 0; i < o.ChildCount(); ++i) count(*o.Child(i));
    };
    for (auto& r : roots_) count(*r);
    return n;
}

// A delay of zero or less queues the object now. During a positive delay the object is not yet
// marked, so an earlier Destroy still takes effect; the timer holds a handle, and when it finds
// the object gone it passes null, which is ignored.
void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->pendingDestroy_) return;
    if (delaySeconds > 0) {
        Handle<GameObject> h(object);
        timers_.Add(delaySeconds, [this, h] { Destroy(h.Get()); }, TimeKind::Game, object->Token());
        return;
    }
    object->pendingDestroy_ = true;
    destroyObjects_.push_back(Handle<GameObject>(object));
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || component->pendingDestroy_) return;
    if (component == &component->GetGameObject()->GetTransform()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delaySeconds > 0) {
        Handle<Component> h(component);
        timers_.Add(delaySeconds, [this, h] { Destroy(h.Get()); }, TimeKind::Game, component->Token());
        return;
    }
    component->pendingDestroy_ = true;
    // Layout and hierarchy are told now, although the component itself stays in its object's list
    // until the queue is processed.
    component->GetGameObject()->MarkLayoutDirty(true);
    HierarchyChanged();
    destroyComponents_.push_back(Handle<Component>(component));
}

void World::DestroyChildren(GameObject* object) {
    if (!object) return;
    // Destroy merely queues, so the child count stays the same while this loop runs.
    for (size_t i = 0; i < object->ChildCount(); ++i) Destroy(object->Child(i));
}

void World::ProcessDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Both lists are moved out so that hooks push into fresh ones, which the outer loop picks
        // up. A handle whose target has already gone gives null, and DestroyImmediate returns on
        // it.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components) DestroyImmediate(h.Get());
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objects) DestroyImmediate(h.Get());
    }
}

// Runs the farewell hooks without freeing anything. destroyed_ is set first, so a second call,
// even from inside a hook, does nothing. OnDisable is called only if the component counts as
// enabled, OnDestroy only if Awake was called.
void World::DestroyComponentHooks(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    routines_.StopAllOf(&c);
    c.CancelAllInvokes();
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        GuardHook("OnDisable", &c, [&c] { c.OnDisable(); });
    }
    if (c.awoken_) GuardHook("OnDestroy", &c, [&c] { c.OnDestroy(); });
}

// Goes from parent to children, each object's components first. Nothing is freed here, so a
// parent's hooks still find their children in place.
void World::DestroyTreeHooks(GameObject& object) {
    object.pendingDestroy_ = true;
    // Index loops: a hook may add components or children, which then go too.
    for (size_t i = 0; i < object.components_.size(); ++i) DestroyComponentHooks(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyTreeHooks(*object.children_[i]);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Handle<GameObject> alive(object);
    DestroyTreeHooks(*object);
    // A hook may have destroyed this object itself; the handle tells before the pointer is used
    // again.
    if (!alive) return;
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == object; });
        if (it == siblings.end()) return;
        // Ownership leaves the sibling list before the object dies, so its destructor runs with
        // the list already consistent.
        owned = std::move(*it);
        siblings.erase(it);
        parent->MarkLayoutDirty();
    } else {
        owned = TakeRoot(object);
    }
    owned.reset();
}

void World::DestroyImmediate(Component* component) {
    if (!component) return;
    GameObject* owner = component->GetGameObject();
    if (component == &owner->GetTransform()) {
        Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    Handle<Component> alive(component);
    DestroyComponentHooks(*component);
    if (!alive) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
    // Erasing the owning pointer deletes the component; the others keep their order.
    if (it != list.end()) list.erase(it);
    owner->MarkLayoutDirty(true);
}

void World::AddRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

// Hands ownership to the caller, or gives null when the object is not a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void World::OnAttached(Component& c) {
    HierarchyChanged();
    // A component without updates_ enters no list, so it gets neither Start nor application
    // events, though Awake and OnEnable still reach it.
    if (c.updates_) {
        behaviours_.Add(c);
        if (c.hasUpdate_) updaters_.Add(c);
        if (c.hasLateUpdate_) lateUpdaters_.Add(c);
    }
    if (constructionDepth_ > 0) {
        deferredAwake_.push_back(Handle<Component>(&c));
        return;
    }
    if (c.GetGameObject()->ActiveInHierarchy()) Activate(c);
}

// Called for all three lists whatever the component was in: Remove checks the slot and ignores a
// component that is not there.
void World::OnComponentGone(Component& c) {
    HierarchyChanged();
    behaviours_.Remove(c);
    updaters_.Remove(c);
    lateUpdaters_.Remove(c);
}

void World::CompactBehaviours() {
    behaviours_.Compact();
    updaters_.Compact();
    lateUpdaters_.Compact();
}

void World::ComponentList::Add(Component& c) {
    c.*slot = static_cast<long long>(items.size());
    items.push_back(&c);
}

// Leaves a hole rather than shifting, so index loops neither skip nor repeat anyone. Removing B
// from [A, B, C] gives [A, null, C] with holes 1; Compact then makes [A, C] and changes C's slot
// from 2 to 1.
void World::ComponentList::Remove(Component& c) {
    const long long at = c.*slot;
    if (at >= 0 && static_cast<size_t>(at) < items.size() && items[static_cast<size_t>(at)] == &c) {
        items[static_cast<size_t>(at)] = nullptr;
        ++holes;
    }
    c.*slot = -1;
}

void World::ComponentList::Compact() {
    if (holes == 0) return;
    std::erase(items, nullptr);
    for (size_t i = 0; i < items.size(); ++i) items[i]->*slot = static_cast<long long>(i);
    holes = 0;
}

void World::Activate(Component& c) {
    if (c.destroyed_ || !c.GetGameObject()->ActiveInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so Awake runs once even if it throws or leads back here.
        c.awoken_ = true;
        GuardHook("Awake", &c, [&c] { c.Awake(); });
        if (c.destroyed_ || !c.GetGameObject()->ActiveInHierarchy()) return;  // Awake may deactivate
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.GetGameObject()->MarkLayoutDirty();
        GuardHook("OnEnable", &c, [&c] { c.OnEnable(); });
        // queuedForStart_ prevents a second entry when a component is disabled and enabled again
        // before its Start.
        if (!c.started_ && !c.queuedForStart_ && c.updates_) {
            c.queuedForStart_ = true;
            startQueue_.push_back(Handle<Component>(&c));
        }
    }
}

// Leaves awoken_ and started_ alone, so enabling again calls OnEnable but not Awake or Start. An
// entry in startQueue_ also stays; Step passes over it while the component is disabled.
void World::Deactivate(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.GetGameObject()->MarkLayoutDirty();
        GuardHook("OnDisable", &c, [&c] { c.OnDisable(); });
    }
}

World::ConstructionScope::ConstructionScope() : first_(World::Instance().deferredAwake_.size()) {
    ++World::Instance().constructionDepth_;
}

std::vector<Handle<Component>> World::ConstructionScope::Keep() {
    auto& deferred = World::Instance().deferredAwake_;
    // With first_ 3 and five waiting, entries 3 and 4 are taken and three remain. The minimum
    // covers a list that has become shorter than first_, which then yields nothing.
    const auto from = deferred.begin() + static_cast<long>(std::min(first_, deferred.size()));
    std::vector<Handle<Component>> kept(std::make_move_iterator(from), std::make_move_iterator(deferred.end()));
    deferred.erase(from, deferred.end());
    return kept;
}

// Appended behind those already waiting, so they wake after them when the outermost scope closes.
void World::ConstructionScope::Adopt(std::vector<Handle<Component>> waiting) {
    auto& deferred = World::Instance().deferredAwake_;
    deferred.insert(deferred.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
}

World::ConstructionScope::~ConstructionScope() {
    World& w = World::Instance();
    // The depth drops before anything wakes, so components that an Awake attaches are activated at
    // once instead of joining the list.
    if (--w.constructionDepth_ > 0) return;
    auto deferred = std::move(w.deferredAwake_);
    w.deferredAwake_.clear();
    for (auto& h : deferred) {
        if (Component* c = h.Get()) w.Activate(*c);
    }
}

// Registering a name again replaces its builder.
void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

// True means accepted, not built: inside a frame the load is still to come, and a later call in
// the same frame replaces the name.
bool World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return false;
    }
    if (inFrame_) {
        pendingScene_ = name;
    } else {
        DoLoadScene(name);
    }
    return true;
}

void World::DoLoadScene(const std::string& name) {
    // Collected first, because DestroyImmediate removes entries from roots_.
    std::vector<GameObject*> leaving;
    for (auto& r : roots_) {
        if (!r->persistent_) leaving.push_back(r.get());
    }
    for (GameObject* o : leaving) DestroyImmediate(o);
    // Set after the old objects' hooks, which still see the old name, and before the builder,
    // which sees the new one.
    activeScene_ = name;
    // Closes on return, after the builder has finished or thrown, and so wakes whatever was built.
    ConstructionScope scope;
    GuardHook("the builder of scene \"" + name + "\"", nullptr, scenes_[name]);
}

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // The size is read each round, so a hook added for this phase by another hook runs in the same
    // pass.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase == phase) {
            auto run = hooks_[i].run;  // a hook may remove itself
            GuardHook("a frame hook", nullptr, run);
        }
    }
}

template <class F>
void World::ForEachActiveComponent(std::string_view hook, F&& f) {
    const size_t count = behaviours_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_.items[i];
        // started_ is not asked for, so an enabled component can receive these events before its
        // Start.
        if (c && c->enabledCalled_) GuardHook(hook, c, [&f, c] { f(*c); });
    }
}

void World::SetApplicationPaused(bool paused) {
    // Set before the callbacks, so ApplicationPaused already gives the new value inside them.
    paused_ = paused;
    ForEachActiveComponent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused) Settings::Instance().Flush();  // the app may be killed in the background without a word
}

void World::SetApplicationFocus(bool focused) {
    ForEachActiveComponent("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::NotifyApplicationQuit() {
    ForEachActiveComponent("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    // Comes last so that settings changed in OnApplicationQuit are written too.
    Settings::Instance().Flush();
}

}  // namespace engine
