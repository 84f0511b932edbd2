#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "src/data/player/ServerBalances.h"
#include "src/shell/dialogs/Tips.h"

namespace game {

// Fresh balances from the server. The free-coin record ("reward/freeCoin/info") is the read-only reply that
// carries both; the members it has are stored with the counters following at once. `done` hears the
// balances read, or nullopt when no accepted, readable reply came; it runs only while `owner` lives (an
// empty owner: the request is sent and nobody is told). Main thread.
class BalanceCheck {
public:
    using Done = std::function<void(const std::optional<ServerBalances>& fresh)>;
    static void Ask(engine::Handle<engine::Object> owner, Done done);
};

// A request that spends (a purchase, an upgrade, a spin, a box opening) whose reply was lost in transport
// may still have been charged: it is never sent again blind. Taken right before the spend is sent; after a
// lost reply the balances are asked first. They moved since: the spend landed and `landed` runs (the
// server's balances are already shown). They did not: the error is shown with "Retry" (runs `retry`) and
// "Cancel" (runs `cancel`, may be null), Retry on `side`. They could not be fetched either: the error is shown with
// "Continue" only (runs `cancel`), since a retry might charge twice; a new tap starts a new check.
class LostSpend {
public:
    static LostSpend Before();

    void Check(engine::Handle<engine::Object> owner, const std::string& error, std::function<void()> landed,
               std::function<void()> retry, std::function<void()> cancel = nullptr,
               Tips::RetryOn side = Tips::RetryOn::Left) const;

private:
    int64_t coin_ = 0;
    int64_t cash_ = 0;
};

}  // namespace game
