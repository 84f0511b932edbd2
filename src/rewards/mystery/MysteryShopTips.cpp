/*
 * Holds small helpers for the shop's tabs: a retry dialog, a cash check and a number text that
 * ignores the system's locale.
 */
#include "src/rewards/mystery/MysteryShopTips.h"

#include <locale>
#include <sstream>

#include "src/data/player/UserData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void MysteryOfferRetry(const std::string& error, std::function<void()> retry, bool async) {
    Tips::OfferRetry(error, std::move(retry), Tips::RetryOn::Right, nullptr, async);
}

bool MysteryAffords(int64_t price) {
    // Holding exactly the price is enough.
    if (UserData::GetInstance().GetCash() >= price) return true;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::GotoCashShop);
    return false;
}

std::string MysteryDiscountText(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The default format drops trailing zeros, so 20.0 gives "20".
    out << value;
    return out.str();
}

}  // namespace game
