#pragma once

#include <functional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class BaseWindow;
struct CoinShopData;
struct NetResponse;

// The rewarded video of a currency prompt, marked as the prompt's own by its tag in SDKManager::videoPos:
// a press fetches a one-use code and shows the video; "Msg_VideoOver" true under the tag, while the prompt is
// open, claims the reward ("reward/freeCoin"). A claim that fails in transport is sent again kClaimResends
// times, kResendSeconds apart (each with the amount of its own moment), then offers "Retry" and "Cancel";
// a refusal shows its error. "ads/upload" hears the button shown, pressed and rewarded under the tag.
// Held by the prompt window, which owns its waits and its requests. Main thread.
class PromptVideo {
public:
    static constexpr const char* kPlacement = "Rewarded-01";
    static constexpr int kClaimResends = 3;
    static constexpr float kResendSeconds = 0.5f;

    struct Claim {
        const char* tag;              // also the design event and the ads channel
        int type;                     // the claim's `type`
        std::function<int()> amount;  // the coins asked now; 0 for none
        bool translateContinue;       // the refusal dialog's button: the term's translation, or "Continue"
        std::function<void(const CoinShopData& balances, int amount)> granted;
    };

    // `button` (with an Image) is the prompt's video button, whose tap calls OnClick.
    void Bind(BaseWindow& owner, engine::GameObject* button, Claim claim);
    // On entering: shown only with ads on; offered (ungreyed, reported) or greyed.
    void Show(bool offered);
    // "Msg_VideoOver" while the prompt is open.
    void Listen(bool on);

    void OnClick();
    void OnVideoOver(const funmsg::Payload& data);

private:
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    void SendClaim();
    void OnClaim(const NetResponse& response);
    void Upload(const char* type) const;

    BaseWindow* owner_ = nullptr;
    engine::Handle<engine::GameObject> button_;
    Claim claim_{};
    std::string code_;
    int claimed_ = 0;  // the coins of the claim under way
    int resends_ = 0;
};

}  // namespace game
