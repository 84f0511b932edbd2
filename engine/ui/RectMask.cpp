/*
 * Gives the masked object a rectangle on waking when it has none.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() { RectTransform::Ensure(*GetGameObject()); }

}  // namespace engine
