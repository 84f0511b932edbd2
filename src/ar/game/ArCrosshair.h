#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"

namespace game {

// The crosshair of both AR game windows over the sight of the drawn bow. Main thread only.
namespace ArCrosshair {

inline const engine::Vector2 kOffScreen{-9999, -9999};
inline constexpr float kScale = 0.73f;

// While a finger touches the screen: the crosshair to the sight's screen point as seen by the camera at
// `cameraPath` under the current scene controller (less half the screen), scaled, and its aim animation
// played once at the sight's aim speed. Nothing without the hand, the sight or the camera.
void Aim(engine::RectTransform* crosshair, engine::SkeletalAnimation2D* animation, const char* cameraPath);

void Place(engine::RectTransform* crosshair, engine::Vector2 position);

}  // namespace ArCrosshair

}  // namespace game
