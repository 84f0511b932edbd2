#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Transform.h"

namespace game {

// The linear camera steps of the equipment previews. Each step starts from where the camera stands when the
// step begins, so steps chain in a sequence. The transform must outlive the tween (owned by the previewing
// component, which kills its loop when it goes).
namespace CameraPath {

enum class Axis { Y, Z };

// One local coordinate to `to` over `seconds`.
engine::TweenHandle MoveAxis(engine::Transform* t, Axis axis, float to, float seconds);
// The local position to `to` over `seconds`.
engine::TweenHandle MoveTo(engine::Transform* t, engine::Vector3 to, float seconds);

}  // namespace CameraPath

}  // namespace game
