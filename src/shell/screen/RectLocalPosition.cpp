#include "src/shell/screen/RectLocalPosition.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector2 RectLocalPosition::Get(const engine::RectTransform& rect) {
    rect.GetPlacement();  // brings the Transform in step with the rectangle
    const engine::Vector3 local = rect.GetTransform().LocalPosition();
    return {local.x, local.y};
}

void RectLocalPosition::Set(engine::RectTransform& rect, engine::Vector2 local) {
    // In step first, so the rectangle absorbs exactly this move and nothing stale.
    rect.GetPlacement();
    engine::Transform& t = rect.GetTransform();
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

}  // namespace game
