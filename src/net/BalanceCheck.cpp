/*
 * Asks the server for the player's balances and uses them to judge whether a spend whose reply was
 * lost went through. The caller takes a LostSpend from UserData before sending the spend; Check
 * then has Ask fetch fresh values and compares them with that snapshot. The order matters, because
 * Ask writes the fresh balances into UserData, after which the earlier figures are found only in
 * the snapshot.
 */
#include "src/net/BalanceCheck.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/replies/SyncReply.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Gives SyncReply a record type to map; the balances are read from the record's own members, not
// from a nested object.
struct BalanceRecord {
    ServerBalances balances;
    void Map(JsonMapper::Reader& r) { balances.Map(r); }
};

}  // namespace

void BalanceCheck::Ask(engine::Handle<engine::Object> owner, Done done) {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) {
        engine::Log::Error("BalanceCheck: no server client; the balances are not asked");
        if (done && owner.Get()) done(std::nullopt);
        return;
    }
    // The request itself runs for any owner: stored balances help whoever is still there.
    engine::Handle<engine::Object> client(net);
    // The client is the callback's owner here, so the balances are stored even when the asker is
    // gone; `owner` is tested separately before `done` runs.
    net->GetFreecoinInfo(NetCallback(client, [owner, done = std::move(done)](const NetResponse& response) {
        std::optional<ServerBalances> fresh;
        if (!response.IsError) {
            const auto reply = SyncReply<BalanceRecord>::Read(response.Data, JsonMapper::Mode::Plain);
            if (reply && reply->Usable()) {
                fresh = reply->data->balances;
                if (fresh->current_coin) UserData::GetInstance().SetCoin(*fresh->current_coin, true);
                if (fresh->current_cash) UserData::GetInstance().SetCash(*fresh->current_cash, true);
            }
        }
        if (!fresh)
            engine::Log::Warning("BalanceCheck: the balances could not be fetched; the shown ones stay");
        if (done && owner.Get()) done(fresh);
    }));
}

LostSpend LostSpend::Before() {
    const UserData& user = UserData::GetInstance();
    LostSpend spend;
    spend.coin_ = user.GetCoin();
    spend.cash_ = user.GetCash();
    return spend;
}

void LostSpend::Check(engine::Handle<engine::Object> owner, const std::string& error,
                      std::function<void()> landed, std::function<void()> retry,
                      std::function<void()> cancel, Tips::RetryOn side) const {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    // A copy goes into the callback, since this snapshot may be gone by the time the reply comes.
    const LostSpend before = *this;
    BalanceCheck::Ask(owner, [before, error, side, landed = std::move(landed), retry = std::move(retry),
                              cancel = std::move(cancel)](const std::optional<ServerBalances>& fresh) {
        if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
        const std::string shown = error.empty() ? Tips::Term(NetReplyReader::kConnectionError) : error;
        if (!fresh) {
            Tips::Single(shown, "Continue", cancel);
            return;
        }
        // Any difference, up or down, counts as moved, and a member the server left out counts as
        // unmoved. With 500 coins before, a fresh 400 runs `landed`; a fresh 500 without a cash
        // member offers Retry.
        const bool moved = (fresh->current_coin && *fresh->current_coin != before.coin_) ||
                           (fresh->current_cash && *fresh->current_cash != before.cash_);
        if (moved) {
            engine::Log::Info("LostSpend: the balances moved while the reply was lost; the spend landed");
            if (landed) landed();
            return;
        }
        Tips::OfferRetry(shown, retry, side, cancel);
    });
}

}  // namespace game
