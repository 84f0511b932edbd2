/*
 * Combines group settings by walking from an object up through its ancestors. One visitor serves
 * the three static queries: alpha multiplies along the whole chain, while the two input queries
 * end at the first group that refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

// Visits the enabled groups that govern `object`, nearest first; `visit` answers false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // The stop waits until this object's groups are done, so two groups of alpha 0.5 here give
        // 0.25 even when the first ignores its parents.
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the visitor's answer: false ends the walk with `allowed` already
    // false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts(); });
    return allowed;
}

}  // namespace engine
