/*
 * Looks up what a graphic needs from its object at each call, caching nothing: its rectangle,
 * added when missing, its root canvas, and the combined alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(*GetGameObject()); }

RectTransform& Graphic::GetRectTransform() const { return *RectTransform::Ensure(*GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::RootOf(*GetGameObject()); }

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(*GetGameObject()); }

}  // namespace engine
