#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/ar/game/ArTip.h"

namespace game {

// One notice row of the multi-player AR window: who popped whose balloon, or who left. Parts "shooter",
// "dest" (texts) and "kill" (the kill icon); colours from the layout. Gone kLifeSeconds of frame time after
// it was made, whatever happens meanwhile. Main thread only.
class SingleTips : public engine::Component {
public:
    static constexpr float kLifeSeconds = 3;

    ArTip tipData;
    engine::Color myNameColor = engine::Color::Yellow();
    engine::Color leaveColor = engine::Color::Gray();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Text> shooter_, dest_;
    engine::Handle<engine::GameObject> kill_;
    float age_ = 0;
};

}  // namespace game
