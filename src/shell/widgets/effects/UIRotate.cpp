/*
 * Applies a fixed turn per Update, so a speed of 6 completes a circle in 60 frames.
 */
#include "src/shell/widgets/effects/UIRotate.h"

#include "engine/core/Transform.h"

namespace game {

void UIRotate::Awake() { myTransform_ = &GetTransform(); }

void UIRotate::Update() {
    if (engine::Transform* t = myTransform_.Get())
        t->Rotate(engine::Vector3{0, 0, -speed}, engine::Space::Self);
}

}  // namespace game
