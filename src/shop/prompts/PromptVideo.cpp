/*
 * Carries a rewarded video through a chain of replies: a press requests a code, the code's arrival
 * shows the video, the video's end sends the claim, and an accepted claim passes the balances to
 * the prompt's callback. The tag written to SDKManager::videoPos at the press is compared at the
 * later steps, because several placements share that field and the message bus. Bind must run
 * before a press or Show, as it stores what both of them use.
 */
#include "src/shop/prompts/PromptVideo.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

namespace {

}  // namespace

// Call it once, since each call adds another tap listener. The listener holds this object's
// address, so the object must stay in place as long as the button can fire. With a null button the
// claim is still stored and a direct OnClick works, while Show does nothing.
void PromptVideo::Bind(BaseWindow& owner, engine::GameObject* button, Claim claim) {
    owner_ = &owner;
    claim_ = std::move(claim);
    button_ = engine::Handle<engine::GameObject>(button);
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->OnClick().AddListener([this] { OnClick(); });
}

// Ads off hides the button and ends here; otherwise it is visible, and only an offered one can be
// tapped and is reported as shown.
void PromptVideo::Show(bool offered) {
    engine::GameObject* button = button_.Get();
    if (!button) return;
    const bool adsOn = SDKManager::IsAdOpen();
    button->SetActive(adsOn);
    if (!adsOn) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(offered);
    if (auto* image = button->GetComponent<engine::Image>()) image->SetGrey(!offered);
    if (offered) Upload("VideoButtonShow");
}

void PromptVideo::Listen(bool on) {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    if (on) {
        bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &PromptVideo::OnVideoOver));
    } else {
        bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &PromptVideo::OnVideoOver));
    }
}

void PromptVideo::Upload(const char* type) const {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, claim_.tag);
}

void PromptVideo::OnClick() {
    // Set before the request, because the code's reply and the end of the video both compare
    // against it.
    SDKManager::videoPos = claim_.tag;
    RequestCode();
    Upload("VideoButtonClick");
}

void PromptVideo::RequestCode() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Returns before the waiting overlay goes up, so nothing is left to close.
    if (!net || !owner_) return;
    ShowWaiting();
    net->GetVertificationCode(
        NetCallback(engine::Handle<engine::Object>(owner_), [this](const NetResponse& r) { OnGetCode(r); }));
}

void PromptVideo::OnGetCode(const NetResponse& response) {
    CloseWaiting();
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        // The dialog can outlast the window that holds this object, so the owner's handle is
        // tested before any member is touched.
        Tips::OfferRetry(response.Error, [self = engine::Handle<engine::Object>(owner_), this] {
            if (self.Get()) RequestCode();
        });
        return;
    }
    // Kept here as well as in the shared field, so that each send of the claim carries this
    // prompt's own code.
    code_ = *code;
    HttpNetWork::vertificationCode = *code;
    // Another placement took the video meanwhile: this code waits for the next press.
    if (SDKManager::videoPos != claim_.tag) return;
    SDKManager::ShowRewardVideo(kPlacement);
    Statistics::GA_DesignEvent(claim_.tag);
}

void PromptVideo::OnVideoOver(const funmsg::Payload& data) {
    const bool* finished = PayloadAs<bool>(data);
    // A payload that is not a bool, an unfinished video and another placement's tag are all
    // dropped without a message.
    if (!finished || !*finished || SDKManager::videoPos != claim_.tag) return;
    ShowWaiting();
    Statistics::GA_DesignEvent(std::string(claim_.tag) + "_complete");
    // Each finished video starts with a full allowance: one send plus three resends, so at most
    // four sends before the player is asked.
    resends_ = 0;
    SendClaim();
    Upload("VideoReward");
}

void PromptVideo::SendClaim() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net || !owner_) return;
    // Worked out again for every send and remembered, so the granted callback receives the amount
    // of the latest one. A claim without an amount function sends 0.
    claimed_ = claim_.amount ? claim_.amount() : 0;
    net->GetFreecoin(
        claim_.type, claimed_, code_,
        NetCallback(engine::Handle<engine::Object>(owner_), [this](const NetResponse& r) { OnClaim(r); }));
}

void PromptVideo::OnClaim(const NetResponse& response) {
    if (response.IsError) {
        if (resends_ < kClaimResends) {
            ++resends_;
            // The overlay stays up between resends, as only the final outcome closes it. Three
            // pauses of 0.5 s add 1.5 s to the requests' own time.
            owner_->Invoke("PromptVideoClaim", kResendSeconds, [this] { SendClaim(); });
            return;
        }
        // Cleared so that a retry chosen in the dialog gets three resends of its own.
        resends_ = 0;
        CloseWaiting();
        Tips::OfferRetry(response.Error, [self = engine::Handle<engine::Object>(owner_), this] {
            if (!self.Get()) return;
            ShowWaiting();
            SendClaim();
        });
        return;
    }
    CloseWaiting();
    std::string error;
    const std::optional<CoinShopCondom> reply = CoinShopCondom::Parse(response.Data, error);
    // A refusal is a reply that arrived but does not parse, or lacks code "200" or success "true";
    // unlike a transport failure it is not sent again.
    if (!reply || reply->code != "200" || reply->success != "true") {
        Tips::Notice(response.Error, claim_.translateContinue ? Tips::Term("Continue") : "Continue");
        return;
    }
    // Granted: a balance the reply leaves out is kept by the grant's own step.
    if (claim_.granted) claim_.granted(reply->data.value_or(CoinShopData{}), claimed_);
}

}  // namespace game
