#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// A place of a hunting layout: world position and the animal ids that may appear there.
struct HuntingPoint {
    float x = 0;
    float y = 0;
    float z = 0;
    std::vector<int> animals;

    void SetPoint(float px, float py, float pz) {
        x = px;
        y = py;
        z = pz;
    }

    void Map(JsonMapper::Reader& r) { r.Field("x", x).Field("y", y).Field("z", z).Field("animals", animals); }
};

}  // namespace game
