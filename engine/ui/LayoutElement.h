#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Per-child layout settings read by a LayoutGroup: leave this child out (ignoreLayout), or give it a
// preferred size instead of its current one (negative: unset). Main thread only.
class LayoutElement final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::LayoutElement;

    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) {
        ignoreLayout_ = on;
        Changed();
    }
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float w) {
        preferredWidth_ = w;
        Changed();
    }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float h) {
        preferredHeight_ = h;
        Changed();
    }

private:
    // The parent's layout groups read these at the next layout.
    void Changed() {
        if (GameObject* object = GetGameObject()) object->MarkLayoutDirty();
    }

    bool ignoreLayout_ = false;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
};

}  // namespace engine
