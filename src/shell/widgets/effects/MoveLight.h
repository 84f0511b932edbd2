#pragma once

#include "engine/EngineFwd.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/util/DirectionEnum.h"

namespace game {

// A light sweep across a button: from its first frame the light picture `_light` crosses the own rectangle
// from one outside edge to the other in `_duration` seconds, waits `_rate` seconds and starts again, without
// end; the other coordinate stays. Positions are the light's anchored position; the light sits centred on
// this rectangle. Stops when the component goes.
class MoveLight : public engine::Component {
public:
    engine::Handle<engine::RectTransform> _light;
    float _duration = 1;  // seconds of one sweep
    float _rate = 1;      // seconds of pause after each sweep
    engine::Ease _easeType = engine::Ease::Linear;
    DirectionEnum _direction = DirectionEnum::Left2Right;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Where a sweep begins and ends, from the current sizes; the light's other coordinate is kept.
    engine::Vector2 SweepStart() const;
    engine::Vector2 SweepEnd() const;

private:
    engine::Handle<engine::RectTransform> myTrans_;
    engine::SequenceHandle seq_;
};

}  // namespace game
