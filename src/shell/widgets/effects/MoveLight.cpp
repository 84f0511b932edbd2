/*
 * Computes two points just outside opposite edges of the own rectangle and runs the light between
 * them in an endless sequence of reset, sweep and pause. Awake has to fetch the own rectangle
 * before Start, which needs its size.
 */
#include "src/shell/widgets/effects/MoveLight.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

bool Horizontal(DirectionEnum d) { return d == DirectionEnum::Left2Right || d == DirectionEnum::Right2Left; }

// +1 when the sweep runs towards positive coordinates.
float Forward(DirectionEnum d) {
    return d == DirectionEnum::Left2Right || d == DirectionEnum::Bottom2Top ? 1 : -1;
}

}  // namespace

void MoveLight::Awake() { myTrans_ = engine::RectTransform::Ensure(*GetGameObject()); }

engine::Vector2 MoveLight::SweepStart() const {
    engine::RectTransform* light = _light.Get();
    engine::RectTransform* self = myTrans_.Get();
    if (!light || !self) return {};
    engine::Vector2 p = light->AnchoredPosition();
    if (Horizontal(_direction)) {
        // Half of each width puts the two rectangles edge to edge. With a light 100 wide on a
        // button 300 wide, Left2Right starts at -(50 + 150) = -200 and ends at 200; Right2Left
        // swaps the two.
        p.x = -Forward(_direction) * (light->Size().x / 2 + self->Size().x / 2);
    } else {
        p.y = -Forward(_direction) * (light->Size().y / 2 + self->Size().y / 2);
    }
    return p;
}

engine::Vector2 MoveLight::SweepEnd() const {
    // The end is the start mirrored about the centre, so a missing rectangle gives zero for both.
    engine::Vector2 p = SweepStart();
    if (Horizontal(_direction)) {
        p.x = -p.x;
    } else {
        p.y = -p.y;
    }
    return p;
}

void MoveLight::Start() {
    if (!_light) {
        engine::Log::Error("MoveLight on " + GetGameObject()->Name() + " has no light picture to sweep");
        return;
    }
    // Both points are taken once, so a later change of size does not alter the running sweep.
    const engine::Vector2 from = SweepStart();
    const engine::Vector2 to = SweepEnd();
    // Not targeted at the light: a targeted tween would die for good the first time the button is hidden.
    engine::Handle<engine::RectTransform> light = _light;
    light->SetAnchoredPosition(from);
    std::function<engine::Vector2()> get = [light] {
        return light ? light->AnchoredPosition() : engine::Vector2{};
    };
    std::function<void(const engine::Vector2&)> set = [light](const engine::Vector2& p) {
        if (light) light->SetAnchoredPosition(p);
    };
    seq_ = engine::Tweens::Sequence();
    // Each round first puts the light back at `from`, as the previous sweep left it at the far
    // edge.
    seq_.AppendCallback([light, from] {
            if (light) light->SetAnchoredPosition(from);
        })
        .Append(engine::Tweens::To<engine::Vector2>(get, set, to, _duration).SetEase(_easeType))
        .AppendInterval(_rate);
    seq_.SetLoops(-1);
}

void MoveLight::OnDestroy() { seq_.Kill(); }

}  // namespace game
