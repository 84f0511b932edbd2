#include "src/rewards/AllBonusWindow.h"

#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"

namespace game {

void AllBonusWindow::OnClosed() {
    const bool continueChain = autoJump && HttpNetWork::isLogin;
    autoJump = false;  // a cached instance opened later by a tap is not the chain's
    // The chain opened this window only for a player who is not new.
    if (continueChain) HomeGamePanel::OfferAfterBonus(false);
}

}  // namespace game
