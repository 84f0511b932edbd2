/*
 * Scales and shifts a model so that what it draws is large enough and centred in a preview.
 */
#include "src/shop/equipment/PreviewModel.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/StandInParts.h"

namespace game {

void FramePreviewModel(engine::GameObject& model, float minSize) {
    engine::Transform& t = model.GetTransform();
    const engine::Transform* holder = t.Parent();
    if (!holder) return;
    std::optional<engine::Box> box = engine::StandInBounds(model, *holder);
    if (!box) return;
    const engine::Vector3 size = box->Size();
    const float largest = std::max({size.x, size.y, size.z});
    if (largest > 0 && largest < minSize) {
        // With a minSize of 160, a largest side of 80 doubles the scale.
        t.SetLocalScale(t.LocalScale() * (minSize / largest));
        // Growing also moves a shape that is off the model's origin, so the box is measured again
        // before centring.
        box = engine::StandInBounds(model, *holder);
    }
    const engine::Vector3 centre = box->Center();
    t.SetLocalPosition(t.LocalPosition() - engine::Vector3{centre.x, centre.y, 0});
}

}  // namespace game
