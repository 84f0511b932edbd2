#pragma once

namespace game {

// The random daily-active gift as the server reports it. Grows with the gifts work (the chest record).
struct RandomGiftData {
    bool day_active = false;
    bool has_poped = false;
};

}  // namespace game
