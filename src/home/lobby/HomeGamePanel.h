#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/Lobby.h"
#include "src/shop/OwnProfileOpener.h"

namespace game {

struct NetResponse;

// The home screen's main panel (a component of the Match page). Each time the page is shown to a logged-in
// player it walks the start-up pop-up chain, at most one pop-up at a time, each pop-up's closing message
// resuming it at the next step: the social-binding cash, the server announcement, the weekly ladder result,
// the restore of unverified purchases, new boxes or the push notification's gift, then one of the bonus
// window, a hot offer, the random gift or an interstitial. What keeps a pop-up from coming back is the state
// it consumes (announcement shown, week stored, journal emptied, ...), not the panel.
//
// Lifecycle: Awake registers the bus listeners (kept while the page is hidden, until the panel goes);
// Start, the first showing, runs the chain once; OnEnable runs it on every later showing. Its polls belong to
// the panel and end when the page is hidden.
//
// Class-wide: `showAward`, the social-binding reward of 50 cash is due (the login reply sets it, having
// stored the balance 50 lower); `HomeRequstHot`, the home screen asked for the hot offers and waits for the
// answer; `isRequstMysteryInfo`, the mystery-shop state has been fetched since the last career win;
// `isRequstRankInfo`, an arena match has been entered since the home screen last entered, so its next enter
// fetches the rankings.
//
// The controls (HomeGamePanelButtons.cpp): the mode buttons, the wheel, bonus, mystery-shop, head, rate and
// login buttons, the bonus and mystery-shop badges, and the panel's three requests (wheel state, mystery-shop
// state, own career) with their retry and login prompts. A request's answer is acted on only while the panel
// lives; `isClickWheel` and `isClickMystery` are true except while the panel itself (a message, the chain, a
// silent refresh) makes the request, so that only taps are recorded as clicks and only a tap on the mystery
// shop opens it.
//
// Layout parts (buttons unless said): "singleBtn", "pvpBtn", "huntingBtn", "asymmetricBtn", "wifiBtn",
// "btnAR", "extendBtn", "wheelBtn", "BounsGo" with "BounsGo/spineBonus" (a SkeletalAnimation2D with the clip
// "animation"), "mysteryBtn", "mysteryDot" with "mysteryDot/mysteryDotTxt", "headBtn", "btnRate" with
// "btnRate/btnClose", "btnConnect"; "freeObj", "leftDot" with "leftDot/leftDotTxt". Main thread.
class HomeGamePanel : public engine::Component {
public:
    static constexpr float kLadderPollSeconds = 1;
    static constexpr float kDailyPollSeconds = 0.5f;
    static constexpr int kFirstEnterFunnelStep = 12;
    static constexpr const char* kFirstEnterKey = "FirstEnterHomewindow";
    static constexpr const char* kVideo = "Rewarded-01";

    static inline bool& showAward = Lobby::showAward;
    static inline bool& HomeRequstHot = Lobby::requestHot;
    static inline bool& isRequstMysteryInfo = Lobby::requestMysteryInfo;
    static inline bool& isRequstRankInfo = Lobby::requestRankInfo;
    static inline int& lastIndex = Lobby::lastIndex;  // the arena whose Wi-Fi button opened the Wi-Fi lobby last

    // The chain's step after the bonus window: a hot offer, else the random gift (neither for a new user),
    // else a due interstitial. Also the bonus window's own continuation when the chain opened it.
    static void OfferAfterBonus(bool newUser);

    // Opens the bonus window (the bonus button's handler; the chain's own opening records no tap).
    void OnCliclAllBonus();
    // The bonus badge.
    void InitDot(const funmsg::Payload& = {});
    // The mystery-shop badge: the shop's three red-dot counters added up.
    void SetMysteryDot();
    // Freezes a skeletal animation in its set-up pose.
    static void SetUpSkeleton(engine::SkeletalAnimation2D* graphic);

    void OnClickSingle();
    void OnClickPvp();
    void OnClickHunting();
    void OnClickAsymmetric();
    void OnClickWIFI();
    void OnClickAR();
    void OnClickExtend();
    void OnClickLuckyWheel();
    void OnclickMysteryBtn();
    void OnClickHead();
    void OnClickRate();
    void OnClickCLoseRate();
    void OnClickLogin();

    bool Started() const { return started; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Listen(bool on);
    void EnableStep();
    void ShowLadderLogic();
    engine::Routine DelayCheckLadderData();
    void RestorePurchaseLogic();
    void FlyBoxLogic();
    void GetVertificationCodeForOneSignal();
    void OnVertificationCode(const NetResponse& response);
    void GiftLogic();
    engine::Routine CheckDailyData();
    void ShowAllBonus();
    void StartPoll(engine::RoutineHandle& slot, engine::Routine routine);

    void OnGetHotInfo(const funmsg::Payload& data);
    void OnAnimOver(const funmsg::Payload&);
    void OnAnnoucementClose(const funmsg::Payload&);
    void OnLadderClose(const funmsg::Payload&);
    void OnRestoreClose(const funmsg::Payload&);
    void OnFlyBoxClose(const funmsg::Payload&);
    void OnReturnGiftWindowClose(const funmsg::Payload&);

    void BindControls();
    void OnLocalize();
    void OnEntryInfoSuccess(const funmsg::Payload&);
    void OnPopWheel(const funmsg::Payload&);
    void OnJumpWheel(const funmsg::Payload& data);
    void OnPlayAdsLoadOver(const funmsg::Payload&);
    void RequestWheel();  // a wheel request that records no click
    void OnGetSpinInfo(const NetResponse& data);
    void RequestMystery();
    void OnGetMysteryInfo(const NetResponse& data);
    // The shared failure dialogs: false when `data` is a "200" reply. `retry` repeats the request.
    bool Failed(const NetResponse& data, void (HomeGamePanel::*retry)());

    engine::Handle<engine::GameObject> leftDot;
    engine::Handle<engine::Text> leftDotTxt;
    engine::Handle<engine::GameObject> BounsGo;
    engine::Handle<engine::GameObject> freeObj;
    engine::Handle<engine::GameObject> btnConnect;
    engine::Handle<engine::GameObject> btnRate;
    engine::Handle<engine::GameObject> btnAR;
    engine::Handle<engine::GameObject> huntingBtn;
    // The cross-promotion button: shown once the promotion's pictures are in, as the top bar's is, so that
    // it never opens a window without cards.
    engine::Handle<engine::GameObject> extendBtn;
    engine::Handle<engine::GameObject> pvpBtn;
    engine::Handle<engine::GameObject> asymmetricBtn;
    engine::Handle<engine::SkeletalAnimation2D> spineBonus;
    engine::Handle<engine::GameObject> mysteryDot;
    engine::Handle<engine::Text> mysteryDotTxt;

    bool started = false;
    bool showAwarding = false;
    bool autoJump = false;
    bool isClickWheel = true;
    bool isClickMystery = true;
    std::string jump2wheel;
    OwnProfileOpener profile_{*this};
    int localizeListener_ = -1;
    engine::RoutineHandle ladderWait_;
    engine::RoutineHandle dailyWait_;
};

}  // namespace game
