#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Engine components that the frame's own passes look up on many objects every frame carry a tag, so that a
// look-up by their type compares it instead of doing a dynamic_cast (GameObject::GetComponent). Such a class
// is final and declares `static constexpr ComponentKind kComponentKind`; AddComponent sets the tag.
enum class ComponentKind : unsigned char {
    Other,
    RectTransform,
    LayoutGroup,
    LayoutElement,
    Canvas,
    CanvasGroup,
    RectMask
};

class Component;

// Whether a component class overrides the per-frame hooks: the frame calls only those that do, so the many
// components with nothing to do each frame cost it nothing. Read from the type where it is added
// (GameObject::AddComponent); a class that declares the hook anywhere below Component counts as overriding.
template <class T>
inline constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
inline constexpr bool kOverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

// Base of all behaviour attached to a GameObject.
//
// Lifecycle, called by the engine in this order:
//   Awake       once, when the component is added to an object that is active in the hierarchy, or else at
//               the first activation; within a template build, after the whole tree is made.
//   OnEnable    each time it becomes enabled while its object is active in the hierarchy (right after Awake).
//   Start       once, in the first frame after it was first enabled, before that frame's Update.
//   Update      every frame while active and enabled, once started.
//   LateUpdate  every frame after every Update of that frame.
//   OnDisable   each time it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy   once, when the component or its object is destroyed (end of frame), if it was awoken.
// Routines and named invokes belong to the component: deactivating the object or destroying the component
// stops them. An exception escaping a hook is caught by the engine and logged with this component's type and
// object (HookGuard.h); the component stays and its later hooks still run. Main thread only.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Deferred steps owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named delayed calls on game time (a retry that a later call with the same name can cancel).
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelAllInvokes();
    bool IsInvoking(const std::string& name) const;

    // Operations that can be called by name with one text argument: the native bridge's answers, animation
    // clip events. Binding a name again replaces the earlier binding.
    using Operation = std::function<void(const std::string& argument)>;
    void BindOperation(const std::string& name, Operation operation);
    bool HasOperation(const std::string& name) const;
    bool CallOperation(const std::string& name, const std::string& argument);  // false when not bound

    // Hooks: see the class comment.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class World;

    // Routines started for this component, so that deactivation and destruction can stop them.
    void TrackRoutine(const std::shared_ptr<RoutineState>& state);
    std::vector<std::weak_ptr<RoutineState>> TrackedRoutines() const { return routines_; }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool queuedForStart_ = false;
    bool destroyed_ = false;      // OnDestroy ran or is about to
    bool pendingDestroy_ = false;
    bool updates_ = true;         // false for engine parts that never need per-frame calls
    bool hasUpdate_ = false;      // the class overrides Update (kOverridesUpdate)
    bool hasLateUpdate_ = false;  // the class overrides LateUpdate
    ComponentKind componentKind_ = ComponentKind::Other;
    // Places in World's lists: every component but transforms, and those with an Update or a LateUpdate.
    long long behaviourSlot_ = -1;
    long long updateSlot_ = -1;
    long long lateUpdateSlot_ = -1;
    std::vector<std::weak_ptr<RoutineState>> routines_;
    std::vector<std::pair<std::string, long long>> invokes_;
    std::vector<std::pair<std::string, Operation>> operations_;
};

}  // namespace engine
