#pragma once

#include "engine/anim/TweenHandle.h"

namespace engine {

class Camera;

namespace CameraTweens {
// The camera's vertical field of view in degrees; dies with the camera.
TweenHandle FieldOfView(Camera& camera, float endDegrees, float duration);
}  // namespace CameraTweens

}  // namespace engine
