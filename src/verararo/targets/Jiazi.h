#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace game {

// A rack of up to nine boxes in a career scene: on its first frame the boxes take shuffled places of a 3 x 3
// grid and the rack moves to the level's target distance. Main thread only.
class Jiazi : public engine::Component {
public:
    static constexpr size_t kPlaces = 9;

    std::vector<engine::Vector3> pos;                     // the nine local places, filled on creation
    std::vector<engine::Handle<engine::Transform>> boxs;  // from the scene asset

    Jiazi();
    void Start() override;

    // Fisher-Yates from the end, in place.
    template <class T>
    static void Reshuffle(std::vector<T>& list) {
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t k = n - 1 - i;
            const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(k) + 1));
            std::swap(list[j], list[k]);
        }
    }
};

}  // namespace game
