#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/GameCall.h"

namespace server {

// The game's reward ids: coins and cash in reward lists; every other id is equipment.
inline constexpr int kCoinItem = 800;
inline constexpr int kCashItem = 900;

struct Card {
    int id = 0;  // category id, or a level id that starts with it
    int count = 0;
};

struct Reward {
    int64_t coin = 0;
    int64_t cash = 0;
    std::vector<Card> cards;

    Reward& operator*=(int64_t factor);
};

// Reward entries ({"item_id", "count"}, one object or an array) as one reward. A malformed rule throws
// std::runtime_error (the request is refused and the rule named in the log).
Reward RewardOf(const nlohmann::json& entries);
// The reward as reward entries again: coins, cash, then the cards.
nlohmann::json Entries(const Reward& reward);
// What a box of `quality` holds (economy "/boxes/qualities"), drawn with the call's random source.
Reward BoxContents(GameCall& call, int quality);
// Adds the reward to the player: balances, and cards to the owned equipment (a category not owned yet
// starts at its first level with the cards as its experience, as the game adds it). Answers the game's
// box-opening record {"coin", "cash", "cards": [{"id", "count", "first_get"}]}.
nlohmann::json Grant(GameCall& call, const Reward& reward);
// The box-opening reply: the reward record, the seconds until the next free box and the cash balance.
nlohmann::json OpenBoxReply(GameCall& call, const Reward& reward, int64_t resetSeconds = 0);

// A box won in a match of `arena`: into the first free slot, or, with every slot taken, kept outside the
// slots (position 0) for the quick opening.
Box WinBox(GameCall& call, int quality, int arena);
// Cash to open a box at once: the configured price per started hour of the time it still needs.
int64_t OpenNowCash(GameCall& call, const Box& box);
// Seconds a box still needs; its whole unlock time while the unlock has not started.
int64_t SecondsLeft(GameCall& call, const Box& box);

}  // namespace server
