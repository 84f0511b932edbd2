#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/ar/game/ArGrade.h"
#include "src/ar/game/multi/ArUser.h"

namespace game {

// One row of the multi-player AR rank list: rank, name, kills and deaths, this phone's own row in
// `selfColor` over "selfBg". Parts "rank", "deviceName", "killTxt", "dieTxt", "selfBg". Filled by the window
// before its first frame. Main thread only.
class ArRankCell : public engine::Component {
public:
    ArUser User;
    ArGrade Grade;
    int32_t RankNum = 1;
    engine::Color selfColor = engine::Color::Yellow();
    engine::Color useColor = engine::Color::White();

    void Awake() override;
    void Start() override;

private:
    engine::Handle<engine::Text> rank_, deviceName_, killTxt_, dieTxt_;
    engine::Handle<engine::GameObject> selfBg_;
};

}  // namespace game
