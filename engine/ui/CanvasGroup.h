#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole subtree. A group's effect combines with the groups on its ancestors up to and
// including one that ignores parent groups: alphas multiply, and input is taken only when every group in that
// chain allows it. With blocksRaycasts off, touches pass through the subtree to whatever lies behind; with
// interactable off, touches still stop here but no control responds. Main thread only.
class CanvasGroup final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::CanvasGroup;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined answers for an object, from the groups on it and its ancestors.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
