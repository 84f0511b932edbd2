#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The range's wind marker: at its first frame the arrow graphic points with the career's wind direction and
// the label shows its strength with one decimal.
class Wind : public engine::Component {
public:
    engine::Handle<engine::Transform> wind;
    engine::Handle<engine::Text> num;

    void Start() override;
};

}  // namespace game
