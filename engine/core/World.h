#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

// Where an engine system (input routing, physics, tweens, layout) hooks into the frame.
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

// The scene graph and the frame loop. One frame, in order:
//   clocks, input, main-thread queue, finished asynchronous loads, BeforeUpdate hooks, Start of components
//   first enabled before this frame, Update, delayed calls and routines, AfterUpdate hooks, LateUpdate,
//   AfterLateUpdate hooks, end-of-frame routines, destroys, a pending scene load, EndOfFrame hooks, and the
//   settings store's save when anything changed.
// An exception escaping any one call into game code is logged and stops there (HookGuard.h), so the frame
// goes on. Main thread only.
class World {
public:
    static World& Instance();

    void Step(float unscaledSeconds);
    bool InFrame() const { return inFrame_; }

    // Every object and routine goes at once (with their OnDisable/OnDestroy), clocks and queues restart.
    // Registered scenes and frame hooks stay.
    void Reset();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    size_t ObjectCount() const;

    // Takes effect at the end of the frame (or after `delaySeconds` of game time); children and
    // components go with the object.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component, float delaySeconds = 0);
    void DestroyChildren(GameObject* object);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Timers() { return timers_; }

    // Scenes: a scene is a builder of root objects. Loading one destroys every root not marked persistent.
    // Inside a frame the load happens at the end of that frame; outside one, at once.
    using SceneBuilder = std::function<void()>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool LoadScene(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }

    // Within a construction scope, Awake/OnEnable of new components wait until the outermost scope closes,
    // so a template's components see its whole tree.
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

        // Takes the components attached since this scope opened out of the wait; their Awake and OnEnable run
        // when a later scope adopts them. A tree built over frames keeps each part's and adopts them all at
        // the end, so they wake in the order of one build.
        std::vector<Handle<Component>> Keep();
        void Adopt(std::vector<Handle<Component>> waiting);

    private:
        size_t first_;
    };

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Application events, delivered to every active and enabled component. Pausing and quitting then wait
    // until every queued save is on disk (Settings::Flush).
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void NotifyApplicationQuit();
    bool ApplicationPaused() const { return paused_; }

private:
    friend class Component;
    friend class GameObject;

    World() = default;
    // Bookkeeping of the scene graph, called by GameObject and Component.
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void OnAttached(Component& component);
    void OnComponentGone(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    bool Constructing() const { return constructionDepth_ > 0; }

    ~World();
    void RunHooks(FramePhase phase);
    void ProcessDestroys();
    void CompactBehaviours();
    void DoLoadScene(const std::string& name);
    void DestroyTreeHooks(GameObject& object);
    void DestroyComponentHooks(Component& component);
    template <class F>
    void ForEachActiveComponent(std::string_view hook, F&& f);

    // Components in creation order, null where one has gone until the end of the frame closes the gaps; each
    // component keeps its place in the list in `slot`, so leaving costs no search.
    struct ComponentList {
        explicit ComponentList(long long Component::*place) : slot(place) {}
        void Add(Component& component);
        void Remove(Component& component);
        void Compact();

        long long Component::*slot;
        std::vector<Component*> items;
        size_t holes = 0;
    };

    bool inFrame_ = false;
    bool paused_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    ComponentList behaviours_{&Component::behaviourSlot_};  // every component but transforms
    ComponentList updaters_{&Component::updateSlot_};       // those whose class has an Update
    ComponentList lateUpdaters_{&Component::lateUpdateSlot_};
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    int constructionDepth_ = 0;
    std::vector<Handle<Component>> deferredAwake_;
    RoutineScheduler routines_;
    DelayedCalls timers_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

// Shorthands used throughout the game code.
inline void Destroy(GameObject* object, float delaySeconds = 0) { World::Instance().Destroy(object, delaySeconds); }
inline void Destroy(Component* component, float delaySeconds = 0) {
    World::Instance().Destroy(component, delaySeconds);
}

}  // namespace engine
