/*
 * Turns by a fixed step per Update call, so the speed follows the frame rate.
 */
#include "src/shop/equipment/ArrowAround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void ArrowAround::Update() {
    if (!pause) GetTransform().Rotate({0, 0, 1}, kDegreesPerFrame, engine::Space::Self);
}

}  // namespace game
