/*
 * Animates a camera's field of view with a float tween; each step goes through SetFieldOfView,
 * which refuses values outside 0 to 180.
 */
#include "engine/scene3d/CameraTweens.h"

#include "engine/anim/Tweens.h"
#include "engine/scene3d/Camera.h"

namespace engine::CameraTweens {

TweenHandle FieldOfView(Camera& camera, float endDegrees, float duration) {
    Camera* c = &camera;
    return Tweens::To<float>(camera, [c] { return c->FieldOfView(); }, [c](const float& v) { c->SetFieldOfView(v); },
                             endDegrees, duration);
}

}  // namespace engine::CameraTweens
