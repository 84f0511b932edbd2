#pragma once

#include <vector>

#include "src/data/JsonMapper.h"

namespace game {

// Category ids that carry a new-equipment mark, per kind.
struct DotRecord {
    std::vector<int> bows;
    std::vector<int> arrows;
    std::vector<int> sights;

    // Every mark, whatever its kind: the home screen's equipment badge.
    int GetTotalDots() const { return static_cast<int>(bows.size() + arrows.size() + sights.size()); }

    void Map(JsonMapper::Reader& r) { r.Field("bows", bows).Field("arrows", arrows).Field("sights", sights); }
};

}  // namespace game
