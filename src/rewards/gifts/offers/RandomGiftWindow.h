#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/RandomBoxData.h"
#include "src/rewards/gifts/offers/GiftBoxViews.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

struct NetResponse;

// The random lucky-box offer (window RandomGift), shown once per raise of `DataCache.day_active` (cleared on
// entering). The box opens for its cash price or one rewarded video under the tag "openrandom"; either claim
// carries a verification code fetched just before it, since the server takes each code once. A granted box
// is applied and revealed as a master box; after the window has closed an interstitial shows when the
// policy owes one. The close button appears kCloseDelay game seconds after creation. Layout parts: "Bg";
// "Bg/greenObj", "Bg/blueObj", "Bg/yellowObj", each with its "coinNumN" and ladder lines; "Bg/OpenBtnObj"
// with "priceTxt"; "Bg/videoObj" with "videoTxt" and "videoEff"; "Bg/closeBtn". Main thread.
class RandomGiftWindow : public DialogWindow {
public:
    static constexpr const char* kVideoTag = "openrandom";
    static constexpr const char* kAdsChannel = "offer_box_video";
    static constexpr const char* kPlacement = "Rewarded-01";

    static constexpr float kNormalHeight = 986;
    static constexpr float kBlueHeight = 1058;  // the blue look is taller: it has two ladder lines

    RandomGiftWindow();

    RandomBoxData boxData;
    int typ = 0;    // the claim in progress: 0 cash, 1 video
    int level = 1;  // the look shown

    void Awake() override;
    void Update() override;

    void OnClickOpen();
    void OnClickVideo();
    void OnClickClose() override;
    void OnVideoOver(const funmsg::Payload& data);
    void OnVideoStateChange(const funmsg::Payload& data);

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    void OnDidExit() override;

private:
    void Init();
    void InitVideo();
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    void SendClaim();
    void OnClaim(const NetResponse& response);
    void OnRetryOpen();
    void Upload(const char* type) const;

    GiftBoxViews views_;
    engine::Handle<engine::Text> coinNums_[3];
    engine::Handle<engine::Text> priceTxt_;
    engine::Handle<engine::GameObject> videoObj_;
    engine::Handle<engine::Button> videoBtn_;
    engine::Handle<engine::Image> videoImg_;
    engine::Handle<engine::Text> videoTxt_;
    engine::Handle<engine::GameObject> videoEff_;
    engine::Handle<engine::GameObject> closeBtn_;
    std::string code_;  // the code fetched for the claim in progress
    float count = 0;
};

}  // namespace game
