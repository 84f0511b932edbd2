#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Target;

// The arrow of one shot, as far as the release ray needs it: the target it is to stick into. Its flight and
// grading join it with their own work.
class ArrowCotrl : public engine::Component {
public:
    engine::Handle<Target> CurTarget;
};

}  // namespace game
