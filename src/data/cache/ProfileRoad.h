#pragma once

#include <functional>
#include <optional>

#include "engine/EngineFwd.h"
#include "src/data/cache/CareerData.h"
#include "src/data/cache/RankCellData.h"

namespace game {

class BaseWindow;

// What a window below the lobby puts in the profile window it opens (the lobby owns that window): whose card
// it is and, for another player, the career record and ranking row to show. The lobby installs the road at
// start-up. Main thread.
struct ProfileRoad {
    struct Card {
        bool self = true;
        bool showChallenge = true;
        std::optional<CareerData> career;  // another player's record; the own one comes from the cache
        std::optional<RankCellData> row;
    };
    static inline std::function<void(BaseWindow*, const Card&)> fill;
    // The career record the profile window holding `object` shows; null outside one.
    static inline std::function<const CareerData*(engine::GameObject* object)> shownCareer;
    static inline bool onHome = false;  // the home screen was showing when the profile opened

    static const CareerData* ShownCareer(engine::GameObject* object) {
        return shownCareer ? shownCareer(object) : nullptr;
    }
    static void Fill(BaseWindow* window, const Card& card) {
        if (fill) fill(window, card);
    }
};

}  // namespace game
