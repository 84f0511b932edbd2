#pragma once

#include <array>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shop/OwnProfileOpener.h"

namespace game {

class SpecialGiftPanel;
struct NetResponse;

// The shop page on the home screen's Shop tab (a component of the page object, shown and hidden with the
// tab): one vertical scroll of the hot-offer panels, the card packs, the themed box cards, the coin and the
// cash sections. Whoever sends the player to a section sets `gotoPage` and sends "Msg_HomeShowPage" Shop
// (GotoSection does both); the page scrolls there once the hot offers and the themed boxes have both
// arrived, and the jump consumes the choice, so a later visit starts at the top unless someone asks again.
//
// Once per load: the listeners (creation to destruction). First frame and every later showing: the scroll at
// once at the section of `gotoPage`, then both fetches when logged in; a failed fetch is asked again every
// kRetrySeconds while visible; hiding the page cancels a pending jump.
//
// Layout parts: "scroll" (ScrollRect, vertical) whose content holds "HotPanel1".."HotPanel3" (each with a
// SpecialGiftPanel), "CardsPanel", "HalloweenBoxPanel", "GeneralBoxPanel", "CoinPanel", "CashPanel", each
// measured by its anchored y from the content's top; "head" (Button, the career profile). A content with a
// LayoutGroup is sized to its shown sections whenever the positions are computed. Main thread.
class CoinShopWindow : public engine::Component {
public:
    static constexpr float kRetrySeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.2f;

    static ShopPageEnum gotoPage;

    // Selects `page` and asks the home screen for its Shop tab.
    static void GotoSection(ShopPageEnum page);

    // Normalized vertical positions (1 the top, 0 the bottom); `coinPos` comes from the layout.
    float cashPos = 1;
    float boxPos = 1;
    float hwBoxPos = 1;
    float coinPos = 0;
    float normalPos = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GenerateCashPos();
    // Scrolls to `gotoPage` and sets it, and the home screen's own choice, back to Normal.
    void JumpTo();
    void OnClickHead();
    void OnClickLogin();

    void OnSpecialStateChange(const funmsg::Payload& data);
    void OnHotInfo(const funmsg::Payload& data);
    void OnHalloweenBoxInfo(const funmsg::Payload& data);

    float PosOf(ShopPageEnum page) const;
    ShopPageEnum ShownSection() const { return shownSection_; }
    int TryTime() const { return profile_.TryTime(); }

private:
    void Listen(bool on);
    void RequestHotInfo();
    void RequestHalloweenBoxInfo();
    void HideHotPanels();
    void StartJump();
    engine::Routine DelayedJump();

    std::array<engine::Handle<engine::GameObject>, 3> hotPanels_;
    std::array<engine::Handle<SpecialGiftPanel>, 3> hotPanelScripts_;
    engine::Handle<engine::RectTransform> CardsPanel;
    engine::Handle<engine::RectTransform> CashPanel;
    engine::Handle<engine::RectTransform> HalloweenBoxPanel;
    engine::Handle<engine::GameObject> GeneralBoxPanel;
    engine::Handle<engine::ScrollRect> scroll;
    engine::TweenHandle jumpTween_;
    engine::RoutineHandle jump_;
    ShopPageEnum shownSection_ = ShopPageEnum::Normal;
    OwnProfileOpener profile_{*this, OwnProfileOpener::Gate::None};
    bool started = false;
    bool specialInfoGot = false;
    bool halloweenBoxInfoGot = false;
};

}  // namespace game
