#include "src/rewards/mystery/MysteryShopTips.h"

#include "src/net/NetReplyReader.h"
#include "src/shell/Tips.h"

namespace game {

void MysteryOfferRetry(const std::string& error, std::function<void()> retry) {
    Tips::Double(error.empty() ? Tips::Term(NetReplyReader::kConnectionError) : error, "Cancel", "Retry", nullptr,
                 std::move(retry), false);
}

}  // namespace game
