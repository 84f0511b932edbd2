#pragma once

#include "engine/core/Component.h"

namespace game {

// The grey camera image of the multi-player AR camera while the local player is popped. Off until the
// controller switches it on. Main thread only.
class GrayEffect : public engine::Component {
public:
    float grayScaleAmount = 1;

    void Awake() override { SetEnabled(false); }
    void Switch(bool on) { SetEnabled(on); }
    bool On() const { return Enabled(); }
};

}  // namespace game
