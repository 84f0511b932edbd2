#pragma once

#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/SightLevel.h"

namespace game {

// The bow, sight and arrow levels an archer of any mode shoots with. The scene controller sets them right
// after it creates the hand, before the archer's first frame: the draw speed and the bow effect are fixed then.
struct ArcherEquip {
    BowLevel equipBow;
    SightLevel equipSight;
    ArrowLevel equipArrow;

    void SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow) {
        equipBow = bow;
        equipSight = sight;
        equipArrow = arrow;
    }
};

}  // namespace game
