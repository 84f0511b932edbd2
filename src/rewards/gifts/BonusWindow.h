#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/BonusData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct NetResponse;

// The bonus panel of the all-bonus window: free coins on the server's timer (plain, or multiplied after a
// video by the bracket of the coin balance), video coins ("bonus1"), video cash ("bonus2"), the daily video
// box's progress and button, and the social login and share buttons. Every claim fetches a verification
// code first and takes the balance from the reply. A claim that ends without a deciding answer (a video left
// before its reward, a cancelled code or claim dialog) gives the free-coin button back. Listens from creation
// to destruction. Layout parts: "waiting", "content" with "freeBtn" ("freeTime"), "FreeCoinObj" ("vvedioBtn"
// with "vvedioImg" and "videoCoinEff", "vedioNum"), "FreeCashObj" ("vvedioBtnCash" with "vvedioImgCash" and
// "videoCashEff", "vedioNumCash"), "videoBox" ("VideoBoxImg", "VideoBoxNotGet", "VideoBoxGot",
// "VideoBoxProgressTxt", "VideoBoxProgress"), "social" ("log", "wechatLog", "FBshare", "Normalshare",
// "Wechatshare", "appleLog"). Main thread.
class BonusWindow : public engine::Component {
public:
    static constexpr const char* kFreeTag = "dailyFreeCoin";
    static constexpr const char* kCoinTag = "bonus1";
    static constexpr const char* kCashTag = "bonus2";
    static constexpr const char* kPlacement = "Rewarded-01";
    static constexpr float kPollSeconds = 0.5f;
    static constexpr float kFirstPollSeconds = 0.1f;

    // The free-coin multiplier of `coins` over the brackets: 2, or the multiple of the last bracket matching.
    static int GetRewardTimes(int64_t coins, const std::vector<VideoCoinConfig>& brackets);

    std::optional<BonusData> inboxData;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickFree();
    void OnClickVideoCoin();
    void OnClickVideoCash();
    void OnClickVideoBox();
    void OnClickFB();
    void OnClickFBShare();
    void OnClickNormalShare();
    void OnClickWechat();
    void OnClickWechatShare();
    void OnClickAppleLogin();

    bool Inited() const { return inited; }

private:
    enum class Path { None, FreePlain, FreeVideo, Coin, Cash };

    engine::Routine Poll();
    void ArrangeSocial();
    void Init();
    void InitVideo();
    void DrawVideoButtons(bool report);
    void DrawVideoBox();
    int RewardTimes() const;

    void PlainClaim();
    void MultipliedClaim();
    void StartVideoPath(Path path);
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    void SendClaim();
    void OnClaim(const NetResponse& response);
    void OnClaimGranted(const BonusData& reply);
    void ReleaseFree();
    const char* TagOf(Path path) const;
    std::string ChannelOf(Path path, bool reward) const;
    void Upload(const char* type, const std::string& channel) const;

    void OnVideoOver(const funmsg::Payload& payload);
    void OnVideoStateChange(const funmsg::Payload& payload);
    void OnWechatLogIn(const funmsg::Payload& payload);
    void OnAppleLogInSuccess(const funmsg::Payload& payload);
    void OnAppleLogInFail(const funmsg::Payload& payload);

    engine::Handle<engine::GameObject> waiting_, content_, freeCoinObj_, freeCashObj_;
    engine::Handle<engine::Button> freeBtn_, coinBtn_, cashBtn_;
    engine::Handle<engine::Image> coinImg_, cashImg_, coinBtnImg_, cashBtnImg_;
    engine::Handle<engine::GameObject> coinEff_, cashEff_;
    engine::Handle<engine::Text> freeTime_, vedioNum_, vedioNumCash_;
    engine::Handle<engine::Image> boxImg_, boxProgress_;
    engine::Handle<engine::GameObject> boxNotGet_, boxGot_;
    engine::Handle<engine::Text> boxProgressTxt_;
    engine::Handle<engine::GameObject> log_, wechatLog_, fbShare_, normalShare_, wechatShare_;

    bool inited = false;
    bool listening_ = false;
    bool polled_ = false;  // the first shown frame has asked for the record
    float counter = 0;
    int oldCoin = 0;   // the free coins of the claim in flight
    int getCoin = 0;   // the video coins of the claim in flight
    int times_ = 2;    // the multiplier of the offer on view
    Path path_ = Path::None;
    int claimType_ = 0;
    int claimAmount_ = 0;
    std::string code_;
};

}  // namespace game
