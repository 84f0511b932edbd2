#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

// Tweens of widget properties; each dies with its widget.
namespace UiTweens {
TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration);
TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration);
TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration);
TweenHandle Fade(Graphic& graphic, float endAlpha, float duration);
TweenHandle ColorTo(Graphic& graphic, Color end, float duration);
TweenHandle FillAmount(Image& image, float end, float duration);
TweenHandle NormalizedPosition(ScrollRect& scroll, Vector2 end, float duration);
// Shakes the anchored position around where it is when the tween starts (see ShakeTween), ending on it.
TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
}  // namespace UiTweens

}  // namespace engine
