#pragma once

#include "engine/core/Component.h"

namespace engine {

// Per-child layout settings read by a LayoutGroup: leave this child out (ignoreLayout), or give it a
// preferred size instead of its current one (negative: unset). Main thread only.
class LayoutElement final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::LayoutElement;

    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float w) { preferredWidth_ = w; }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float h) { preferredHeight_ = h; }

private:
    bool ignoreLayout_ = false;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
};

}  // namespace engine
