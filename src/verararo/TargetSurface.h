#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Target;

// One struck surface of a target or prop; the shot ray appends the one it meets to the career's hit list.
// Its kinds and props join it with their own work.
class TargetSurface : public engine::Component {
public:
    engine::Handle<Target> parent;
};

}  // namespace game
