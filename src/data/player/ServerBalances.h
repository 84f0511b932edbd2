#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "src/data/store/JsonMapper.h"

namespace game {

// The balances a server reply carries after an operation ("current_coin", "current_cash"), each only when the
// reply has it. A member the reply leaves out says nothing about that balance: read as 0 it would replace the
// player's balance with 0, so only the members present are ever stored. Every reply that carries balances
// is read and applied through this record. Main thread.
struct ServerBalances {
    std::optional<int64_t> current_coin;
    std::optional<int64_t> current_cash;

    // How a balance taken from the reply reaches the counters: Skip, not taken from this reply (the caller
    // computes it, or the reply never carries it); Now, the counters show it at once; Later, the caller's
    // pop-up rolls them.
    enum class Show { Skip, Now, Later };
    // Which balance is stored (and announced) first.
    enum class Order { CoinFirst, CashFirst };

    // `coinKey`, `cashKey`: the members' names where a reply calls them otherwise ("coin", "cash").
    void Map(JsonMapper::Reader& r, const char* coinKey = "current_coin", const char* cashKey = "current_cash");
    bool HasBoth() const { return current_coin && current_cash; }

    // Stores each taken member the reply has (UserData::SetCoin, SetCash). A taken member it left out keeps
    // the player's balance, is logged under `what`, and fresh balances are asked of the server. True when
    // every taken member was present.
    bool Apply(const char* what, Show coin, Show cash, Order order = Order::CoinFirst) const;

    // The request for fresh balances, installed by the sync service while it runs (nothing is asked
    // without it).
    static void SetFreshRequest(std::function<void()> request);
    static void AskFresh();
};

}  // namespace game
