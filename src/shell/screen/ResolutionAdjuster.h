#pragma once

#include "engine/core/Component.h"

namespace game {

// On a canvas object: when created, its scaler follows the screen width on screens at least as tall as 16:9
// and the height on wider ones (the background scaler relies on it). Main thread.
class ResolutionAdjuster : public engine::Component {
public:
    void Awake() override { AdjustResulution(); }

    void AdjustResulution();
};

}  // namespace game
