#pragma once

#include "src/data/cache/RandomBoxData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The random daily-active gift as the server reports it; the chest's item decides whether it is offered.
struct RandomGiftData {
    bool day_active = false;
    bool has_poped = false;
    RandomBoxData day_active_chest;

    void Map(JsonMapper::Reader& r) {
        r.Field("day_active", day_active).Field("has_poped", has_poped);
        r.Record("day_active_chest", day_active_chest);
    }
};

}  // namespace game
