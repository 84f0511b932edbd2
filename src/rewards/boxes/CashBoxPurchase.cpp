/*
 * Checks the cash balance before a box purchase and sends the player to the cash shop when it is
 * short; after a failed reply it logs unreadable data and offers a retry.
 */
#include "src/rewards/boxes/CashBoxPurchase.h"

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

bool CashBoxPurchase::Begin(int64_t price, const std::function<void()>& beforeShop) {
    // A balance equal to the price is enough.
    if (UserData::GetInstance().GetCash() >= price) {
        ShowWaiting();
        return true;
    }
    // Runs before the shop opens, so a seller's window can close itself first. An empty function
    // is allowed.
    if (beforeShop) beforeShop();
    CoinShopWindow::GotoSection(ShopPageEnum::Cash);
    return false;
}

void CashBoxPurchase::Finished() { CloseWaiting(); }

void CashBoxPurchase::Refused(const NetResponse& response, const std::string& readError,
                              std::function<void()> retry) {
    // The text is empty for transport errors and refusals, so only an accepted reply with
    // unreadable data is logged.
    if (!readError.empty())
        engine::Log::Error("CashBoxPurchase: the purchase reply does not read: " + readError);
    Tips::OfferRetry(response.Error, std::move(retry), Tips::RetryOn::Right);
}

}  // namespace game
