#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/rewards/mystery/MysteryShopClock.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomeStandInWindow.h"

namespace game {

class MysteryShopBoxWindow;
class MysteryShopCardWindow;
class MysteryShopRewardWindow;

// The mystery shop (window MysteryShop): three tabs (1 boxes, 2 discount cards, 3 career bonus) over the
// shop state in DataCache::mysteryInfo, a title picture per tab and language, a red dot per tab drawn from
// DataCache's counters, and the back button "btnBack", which (as the back key) leads back to the top bar
// and the home screen on Match. The home panel has stored the state and closed both before it opens. Every
// showing starts on the boxes tab. While shown it counts the shared state's timers down and asks
// "arcane/shop" for a fresh state when the card row runs out. Main thread.
//
// Layout parts: "title" (image); "Tabs" (a ToggleGroup) with "boxToggle", "cardToggle", "rewardToggle",
// each with its labels ("boxOnTxt" shown while another tab is current, "boxOffTxt" while it is current; the
// same for "card" and "reward") and its dot ("dot" with "dotTxt"); "boxPage" (with a MysteryShopBoxWindow),
// "cardPage" (with a MysteryShopCardWindow), "rewardPage" (with a MysteryShopRewardWindow).
class MysteryShopWindow : public HomeStandInWindow {
public:
    static constexpr std::array<const char*, 3> spritesCN{"mystery/title_cn_box", "mystery/title_cn_card",
                                                          "mystery/title_cn_bonus"};
    static constexpr std::array<const char*, 3> spritesElse{"mystery/title_box", "mystery/title_card",
                                                            "mystery/title_bonus"};

    MysteryShopWindow() : HomeStandInWindow("btnBack", 0.2f, 0.2f) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Tab switch handlers, with the switch's new state.
    void OnChangedMysteryToggle(bool on);
    void OnChangedCardToggle(bool on);
    void OnChangedRewardToggle(bool on);

    // The state answer, for the timer's ask and the dialog's Retry.
    void OnSuccess(const NetResponse& data);

    int CurrentTab() const { return _index; }
    MysteryShopBoxWindow* BoxTab() const { return boxTab_.Get(); }
    MysteryShopCardWindow* CardTab() const { return cardTab_.Get(); }
    MysteryShopRewardWindow* RewardTab() const { return rewardTab_.Get(); }

protected:
    void OnEnter() override;

private:
    struct Tab {
        engine::Handle<engine::Toggle> toggle;
        engine::Handle<engine::GameObject> onTxt, offTxt, page, dot;
        engine::Handle<engine::Text> dotTxt;
    };

    void TabChanged(int n, bool on);
    void InitPage(int n);
    void ToggleChanged(int n, bool on);
    void DrawLabels(int n, bool on);
    void DrawTitle();
    void DrawCareerToggle();
    void CheckDot();
    void Listen(bool on) override;
    void RequestState();
    void OnDotRefresh(const funmsg::Payload& payload);
    void OnShowShop(const funmsg::Payload& payload);

    std::array<Tab, 3> tabs_;
    engine::Handle<engine::Image> title_;
    engine::Handle<MysteryShopBoxWindow> boxTab_;
    engine::Handle<MysteryShopCardWindow> cardTab_;
    engine::Handle<MysteryShopRewardWindow> rewardTab_;
    int languageListener_ = 0;
    int _index = 1;
    bool inited_ = false;
    bool gotoShop = false;
    bool listening_ = false;
    MysteryShopClock clock_;
};

}  // namespace game
