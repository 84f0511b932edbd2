#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// A node of the scene: a name, tag, layer, active flag, a transform and components. Objects own their
// children and components; the World owns the roots. Main thread only.
class GameObject final : public Object {
public:
    // Makes an object under `parent` (a root when null), last among its siblings, at the parent's origin.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    GameObject* Parent() const { return parent_; }
    GameObject* Root();
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    bool IsChildOf(const GameObject& ancestor) const;  // true for itself too

    // Moves under `parent` (a root when null) as its last child. With keepWorldPose the world position,
    // rotation and scale stay; otherwise the local ones do. A move under one's own descendant is refused.
    bool SetParent(GameObject* parent, bool keepWorldPose = true);

    // A direct child by name, or a path of names separated by '/' ("videobg/proImg/protext"). Inactive
    // objects are found too.
    GameObject* FindChild(std::string_view path) const;
    // Depth-first, this object first.
    GameObject* FindDeep(std::string_view name);
    std::vector<GameObject*> FindAllDeep(std::string_view name);

    // A root object by name, or a path starting at a root ("uiroot/pop"). Only active objects are found.
    static GameObject* Find(std::string_view path);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (Kinded<T>) owned->componentKind_ = T::kComponentKind;
        owned->hasUpdate_ = kOverridesUpdate<T>;
        owned->hasLateUpdate_ = kOverridesLateUpdate<T>;
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (T* t = Cast<T>(*c); t && !c->pendingDestroy_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&](T& t) { found.push_back(&t); });
        return found;
    }
    // Calls `f(T&)` for each component of type T in component order, without building a list. Components
    // that `f` adds are visited too.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (T* t = Cast<T>(c); t && !c.pendingDestroy_) f(*t);
        }
    }
    template <class T>
    T* GetComponentInParent() const {  // this object first, then each ancestor
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {  // this object first, depth-first
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    size_t ComponentCount() const { return components_.size(); }

    // Kept alive when a scene loads. Only a root can be persistent; for a child, its root is marked.
    void SetPersistent(bool persistent);
    bool Persistent() const { return persistent_; }
    // Carrier objects of singletons are left out of hierarchy listings.
    void SetHiddenInHierarchy(bool hidden) { hidden_ = hidden; }
    bool HiddenInHierarchy() const { return hidden_; }

    bool PendingDestroy() const { return pendingDestroy_; }

    // What the canvas layout has to redo under a canvas (Canvas::ForceUpdateCanvases lays out only this):
    // Self, this object's rectangle and the layout groups of its parent; Subtree, everything in this tree.
    // Marking flags every ancestor with Below, so the layout walks down to the marks and nowhere else. Set by
    // whatever can change a layout result (rectangle and layout settings, a move of the Transform, parent,
    // sibling order, activation, a component added, gone, enabled or disabled), cleared by the layout.
    enum LayoutDirt : unsigned char { kLayoutSelf = 1, kLayoutSubtree = 2, kLayoutBelow = 4 };
    void MarkLayoutDirty(bool subtree = false);
    unsigned char LayoutDirtFlags() const { return layoutDirt_; }
    void ClearLayoutDirt() { layoutDirt_ = 0; }

    // Calls the operation `name` on every enabled component of this object that bound it (in component order)
    // and answers how many did. With `required`, none logs an error.
    int SendMessage(const std::string& name, const std::string& argument = "", bool required = false);

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T>
    static constexpr bool Kinded = requires { T::kComponentKind; };
    template <class T>
    static T* Cast(Component& c) {
        if constexpr (Kinded<T>) {
            static_assert(std::is_final_v<T>, "a component kind tags exactly one final class");
            return c.componentKind_ == T::kComponentKind ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        ForEachComponent<T>([&](T& t) { found.push_back(&t); });
        for (auto& child : children_) child->CollectInChildren<T>(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool hidden_ = false;
    bool pendingDestroy_ = false;
    // Invariant: every ancestor of an object with any flag has kLayoutBelow.
    unsigned char layoutDirt_ = 0;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // the transform first
    std::vector<std::unique_ptr<GameObject>> children_;   // sibling order
};

}  // namespace engine
