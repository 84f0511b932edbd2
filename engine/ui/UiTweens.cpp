/*
 * Animates widget properties by giving the tween engine a pair of callbacks, one that reads the
 * property and one that writes it. The simple tweens go through Tweens::To, which also receives
 * the widget as its target; the shake builds its own ShakeTween and registers it with the
 * TweenManager. Callers get a TweenHandle back in both cases.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/anim/ShakeTween.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::UiTweens {

TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    // The lambdas hold a bare pointer, so they may run only while the widget exists; passing rect
    // as the first argument ties the tween to it. The other Tweens::To wrappers rely on the same
    // tie.
    RectTransform* r = &rect;
    return Tweens::To<Vector2>(rect, [r] { return r->AnchoredPosition(); },
                               [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end, duration);
}

TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To<Vector2>(rect, [r] { return r->SizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); },
                               end, duration);
}

TweenHandle Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To<float>(group, [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, endAlpha,
                             duration);
}

// Reads alpha out of the full colour but writes through SetAlpha. ColorTo sets the whole colour,
// alpha included, so running both on one graphic makes them compete for alpha.
TweenHandle Fade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To<float>(graphic, [g] { return g->GetColor().a; }, [g](const float& a) { g->SetAlpha(a); },
                             endAlpha, duration);
}

TweenHandle ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To<Color>(graphic, [g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, end,
                             duration);
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To<float>(image, [i] { return i->FillAmount(); }, [i](const float& v) { i->SetFillAmount(v); },
                             end, duration);
}

TweenHandle NormalizedPosition(ScrollRect& scroll, Vector2 end, float duration) {
    ScrollRect* s = &scroll;
    return Tweens::To<Vector2>(scroll, [s] { return s->NormalizedPosition(); },
                               [s](const Vector2& v) { s->SetNormalizedPosition(v); }, end, duration);
}

TweenHandle ShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato, float randomness,
                           bool fadeOut) {
    Handle<RectTransform> r(&rect);
    // Shared because the start callback stores the position and the offset callback reads it
    // later; separate copies would leave the second at its initial value.
    auto base = std::make_shared<Vector2>();
    auto tween = std::make_unique<ShakeTween>(
        [r, base] {
            if (r) *base = r->AnchoredPosition();
        },
        [r, base](const Vector3& offset) {
            // Offsets are added to the stored base, not to the current position, so they do not
            // accumulate: base (100, 50) with offset (3, -2) gives (103, 48), and a zero offset
            // restores the base.
            if (r) r->SetAnchoredPosition({base->x + offset.x, base->y + offset.y});
        },
        duration, Vector3{strength.x, strength.y, 0}, vibrato, randomness, fadeOut);
    // Ownership moves to the manager here, so the target is set through the handle that Add
    // returns.
    return TweenManager::Instance().Add(std::move(tween)).SetTarget(&rect);
}

}  // namespace engine::UiTweens
