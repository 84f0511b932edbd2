/*
 * Takes the coin and cash balances out of a server reply and hands those present to UserData. Map
 * fills each optional only when its member exists and reads well, and Apply stores what is there
 * in the order asked. When a wanted balance is absent, Apply keeps the old one and calls the
 * request installed by SetFreshRequest.
 */
#include "src/data/player/ServerBalances.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"

namespace game {

namespace {

std::function<void()>& FreshRequest() {
    static std::function<void()> request;
    return request;
}

// The value goes through a local, so a failed read leaves `out` empty instead of holding 0.
void Read(JsonMapper::Reader& r, const char* key, std::optional<int64_t>& out) {
    if (!r.Has(key)) return;
    int64_t value = 0;
    r.Field(key, value);
    if (r.Ok()) out = value;
}

}  // namespace

void ServerBalances::Map(JsonMapper::Reader& r, const char* coinKey, const char* cashKey) {
    Read(r, coinKey, current_coin);
    Read(r, cashKey, current_cash);
}

bool ServerBalances::Apply(const char* what, Show coin, Show cash, Order order) const {
    UserData& user = UserData::GetInstance();
    std::string missing;
    // With both members absent the text becomes "current_coin and current_cash" under CoinFirst,
    // and the reverse under CashFirst.
    const auto note = [&missing](const char* key) { missing += (missing.empty() ? "" : " and ") + std::string(key); };
    const auto storeCoin = [&] {
        if (coin == Show::Skip) return;
        if (current_coin) {
            user.SetCoin(*current_coin, coin == Show::Now);
        } else {
            note("current_coin");
        }
    };
    const auto storeCash = [&] {
        if (cash == Show::Skip) return;
        if (current_cash) {
            user.SetCash(*current_cash, cash == Show::Now);
        } else {
            note("current_cash");
        }
    };
    if (order == Order::CoinFirst) {
        storeCoin();
        storeCash();
    } else {
        storeCash();
        storeCoin();
    }
    if (missing.empty()) return true;
    engine::Log::Warning(std::string(what) + ": the reply leaves out " + missing +
                         "; that balance is kept and fresh balances are asked of the server");
    AskFresh();
    return false;
}

void ServerBalances::SetFreshRequest(std::function<void()> request) { FreshRequest() = std::move(request); }

void ServerBalances::AskFresh() {
    if (FreshRequest()) FreshRequest()();
}

}  // namespace game
