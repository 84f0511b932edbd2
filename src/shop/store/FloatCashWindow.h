#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadingWindow.h"
#include "src/shop/store/CashPackSale.h"

namespace game {

class CoinShopCashCell;

// The floating cash shop (window FloatCash): the cash packs over whatever screen opened it, sold through
// the store by the StoreSale on this object, so with the shop page's cash section alive too only the
// seller whose cell was tapped buys, journals and verifies. The packs' server state is asked once, at the
// first frame (logged in), and again kRetrySeconds after a failed answer whether the window is visible or
// not; the first good answer gives every child of "Bg/content/root" without a cell the cell of pack i + 1
// with the double-first mark of server entry i, and later answers leave the cells alone. A failed payment
// closes the window before the failure notice; a verified one shows the cash pop-up, clears that pack's
// mark and leaves the window open. Fades in and out over kFadeSeconds; "btnClose" or the back key (while it
// takes input) closes and destroys it. Layout parts: "Bg/content" with "Bg/content/root", "Bg/waiting",
// "btnClose". Main thread.
class FloatCashWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kRetrySeconds = 1;

    FloatCashWindow();

    void Awake() override;
    void Start() override;

    void OnClickClose();
    void OnClickCell(const funmsg::Payload& data);
    void OnCashInfo(const funmsg::Payload& data);

    int CurrentId() const { return packs.CurrentId(); }
    const std::vector<engine::Handle<CoinShopCashCell>>& Cells() const { return packs.Cells(); }

protected:
    void Listen(bool on) override;
    void OnBack() override;

private:
    CashPackSale packs{"FloatCashWindow"};
};

}  // namespace game
