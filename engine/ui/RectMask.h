#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its subtree to its own rectangle: touches outside it do not reach the widgets inside (a scroll view's
// viewport). Drawing clips the same way. Main thread only.
class RectMask final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::RectMask;

    void Awake() override;
};

}  // namespace engine
