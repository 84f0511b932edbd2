/*
 * Runs the home page's chain of pop-ups one after another: announcement, ladder result, purchase
 * restore, new boxes, return gift, then the bonus window or an offer. A step that has something to
 * show opens its window and returns; one that has nothing calls the next step directly. The close
 * message of a shown window enters the chain again at the step after it. EnableStep starts the
 * chain on a showing, or after the award animation, and goes past the badge only for a logged-in
 * player. Data that may arrive late is awaited by polling routines, held in one slot per wait.
 */
#include "src/home/lobby/HomeGamePanel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/LadderCheckOutWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/AllBonusWindow.h"
#include "src/rewards/gifts/offers/ReturnGiftWindow.h"
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

namespace {

UIManager* Ui() { return UIManager::Instance(); }

// The hot offer's window by its picture frame.
UIWindowName OfferWindow(int frame) {
    switch (frame) {
        case 4:
            return UIWindowName::HalloweenGift;
        case 0:
            return UIWindowName::GeneralGift;
        // A frame without a case of its own, such as 1 or 7, opens the special gift window.
        default:
            return UIWindowName::SpecialGift;
    }
}

}  // namespace

// ---- Creation and showings.

void HomeGamePanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    leftDot = TemplateChildHandle(root, "leftDot");
    leftDotTxt = TemplatePartHandle<engine::Text>(root, "leftDot/leftDotTxt");
    BounsGo = TemplateChildHandle(root, "BounsGo");
    freeObj = TemplateChildHandle(root, "freeObj");
    btnConnect = TemplateChildHandle(root, "btnConnect");
    btnRate = TemplateChildHandle(root, "btnRate");
    btnAR = TemplateChildHandle(root, "btnAR");
    huntingBtn = TemplateChildHandle(root, "huntingBtn");
    extendBtn = TemplateChildHandle(root, "extendBtn");
    pvpBtn = TemplateChildHandle(root, "pvpBtn");
    asymmetricBtn = TemplateChildHandle(root, "asymmetricBtn");
    BindControls();
    Listen(true);
    engine::Settings& settings = engine::Settings::Instance();
    // The key's presence is what counts, not its value, so the funnel event is sent once for as
    // long as these settings are kept.
    if (!settings.HasKey(kFirstEnterKey)) {
        settings.SetInt(kFirstEnterKey, 1);
        Statistics::NewFastGuideEvent(kFirstEnterFunnelStep);
    }
    // The AR modes need an AR session: a device without one has no AR button, and the row closes up.
    if (engine::GameObject* ar = btnAR.Get()) {
        const bool available = CppBridge::IsSupportAR();
        auto* element = ar->GetComponent<engine::LayoutElement>();
        // The layout is told to skip the button through this component, so one is added when the
        // template has none.
        if (!element) element = ar->AddComponent<engine::LayoutElement>();
        element->SetIgnoreLayout(!available);
        ar->SetActive(available);
    }
}

void HomeGamePanel::OnDestroy() {
    Listen(false);
    engine::LocalizationTable::Instance().RemoveLanguageChangedListener(localizeListener_);
}

void HomeGamePanel::Listen(bool on) {
    // The close and arrival messages in this table are the joints of the chain: their handlers
    // start the step that follows the window or animation that ended.
    static constexpr std::pair<const char*, void (HomeGamePanel::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_InitDot, &HomeGamePanel::InitDot},
        {MessageDefine::Msg_RequestHotInfoComplete, &HomeGamePanel::OnGetHotInfo},
        {MessageDefine::Msg_RewardAnimOver, &HomeGamePanel::OnAnimOver},
        {MessageDefine::Msg_AnnouncementClose, &HomeGamePanel::OnAnnoucementClose},
        {MessageDefine::Msg_LadderClose, &HomeGamePanel::OnLadderClose},
        {MessageDefine::Msg_RestoreClose, &HomeGamePanel::OnRestoreClose},
        {MessageDefine::Msg_BoxArrive, &HomeGamePanel::OnFlyBoxClose},
        {MessageDefine::Msg_ReturnGiftWindowClose, &HomeGamePanel::OnReturnGiftWindowClose},
        {MessageDefine::Msg_GetEnryInfoSuccess, &HomeGamePanel::OnEntryInfoSuccess},
        {MessageDefine::Msg_PopWheel, &HomeGamePanel::OnPopWheel},
        {MessageDefine::Msg_Jump2Wheel, &HomeGamePanel::OnJumpWheel},
        {MessageDefine::Msg_PlayAdsLoadOver, &HomeGamePanel::OnPlayAdsLoadOver},
    };
    Bus().Listen(on, this, table);
}

void HomeGamePanel::Start() {
    SetUpSkeleton(spineBonus.Get());
    const bool loggedIn = HttpNetWork::isLogin;
    SetShown(btnConnect, !loggedIn);
    SetShown(BounsGo, loggedIn);
    SetShown(btnRate, GameData::GetInstance().GetChannel() == AppChannel::KESTA &&
                          SDKManager::SwitchState("showMarket") &&
                          engine::Settings::Instance().GetInt("rate", 0) == 0);
    // EnableStep returns while this is false, so an OnEnable that comes before Start begins no
    // chain. It must be set before the call in the else branch below.
    started = true;
    if (showAward) {
        showAward = false;
        // Holds the place of the chain: EnableStep is not called here but from OnAnimOver, so the
        // first pop-up waits until the award animation has ended.
        showAwarding = true;
        UserData& user = UserData::GetInstance();
        // The cash is credited here, before the pop-up opens; the window is then told the same
        // amount through AddNum.
        user.SetCash(user.GetCash() + UserData::kFacebookReward, false);
        if (UIManager* ui = Ui()) {
            ui->Show(UIWindowName::AddCurrency, true, [](BaseWindow* window) {
                auto* pop = dynamic_cast<AddCurrencyWindow*>(window);
                if (!pop) return;
                pop->AddNum = UserData::kFacebookReward;
                pop->AnimType = CurrencyAnimType::Cash;
            });
        }
    } else {
        EnableStep();
    }
    // The asymmetric button stands in for the hunting and arena buttons: either it is shown or
    // those two are.
    const bool asymmetric = UserData::GetInstance().asymmetric;
    SetShown(huntingBtn, !asymmetric);
    SetShown(pvpBtn, !asymmetric);
    SetShown(asymmetricBtn, asymmetric);
}

void HomeGamePanel::OnEnable() {
    // The button appears either from this flag or from the message in OnPlayAdsLoadOver, so it
    // does not matter whether loading ends before or during a showing.
    if (DataCache::Instance().isLoadPlayOver) SetShown(extendBtn, true);
    EnableStep();
}

void HomeGamePanel::OnPlayAdsLoadOver(const funmsg::Payload&) { SetShown(extendBtn, true); }

void HomeGamePanel::OnAnimOver(const funmsg::Payload&) {
    // Without an award begun in Start the message is ignored; otherwise a stray one would start
    // the chain a second time.
    if (!showAwarding) return;
    showAwarding = false;
    EnableStep();
}

// ---- The chain.

void HomeGamePanel::EnableStep() {
    if (!started) return;
    // The badge is refreshed for a logged-out player too; all that follows needs a login.
    InitDot();
    if (!HttpNetWork::isLogin) return;
    SingleEntry::showReward = false;
    Bus().RunListener(MessageDefine::Msg_RewardStateChange);
    const DataCache& cache = DataCache::Instance();
    // An announcement is due if none has popped yet, its data is here and asks to be shown, and it
    // is no server stop. Otherwise the chain goes straight to the ladder step.
    const bool due = !cache.normalAnnoucementPoped && cache.announcementData &&
                     cache.announcementData->show_announcement && !cache.announcementData->stop_server;
    UIManager* ui = Ui();
    if (due && ui) {
        ui->Show(UIWindowName::Announcement);
        return;
    }
    ShowLadderLogic();
}

void HomeGamePanel::OnAnnoucementClose(const funmsg::Payload&) { ShowLadderLogic(); }

void HomeGamePanel::ShowLadderLogic() {
    const DataCache& cache = DataCache::Instance();
    if (cache.ladder_level == -1 || cache.LadderReceiveStatus == 1) {
        RestorePurchaseLogic();
        return;
    }
    // Status 2 goes directly to the wait for the ladder data. For other statuses the week stored
    // for this user is compared with the current one, and a match skips the window. If
    // current_week is still empty nothing can match, so the wait begins.
    if (cache.LadderReceiveStatus != 2) {
        const engine::Settings& settings = engine::Settings::Instance();
        const std::string key = LadderCheckOutWindow::WeekKey(UserData::GetInstance().user_id);
        if (settings.HasKey(key) && cache.current_week && settings.GetString(key) == *cache.current_week) {
            RestorePurchaseLogic();
            return;
        }
    }
    StartPoll(ladderWait_, DelayCheckLadderData());
}

void HomeGamePanel::StartPoll(engine::RoutineHandle& slot, engine::Routine routine) {
    // The earlier wait in this slot is stopped first; without that, two showings in a row could
    // leave two routines that each open the window.
    StopRoutine(slot);
    // A hidden page runs no wait: the next showing starts the chain again.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    slot = StartRoutine(std::move(routine));
}

engine::Routine HomeGamePanel::DelayCheckLadderData() {
    // The reference lets each round see newly arrived data. Both tables are needed; if they are
    // already here, the window opens without any wait, and the chain goes on when Msg_LadderClose
    // arrives.
    const DataCache& cache = DataCache::Instance();
    while (!cache.rankCheckOutData || !cache.rankLevelData) co_await engine::WaitSeconds(kLadderPollSeconds);
    if (UIManager* ui = Ui()) ui->Show(UIWindowName::LadderCheckOut);
}

void HomeGamePanel::OnLadderClose(const funmsg::Payload&) { RestorePurchaseLogic(); }

void HomeGamePanel::RestorePurchaseLogic() {
    UIManager* ui = Ui();
    // Without a pending purchase the box step follows at once; with one, it follows from
    // OnRestoreClose.
    if (HttpNetWork::isLogin && UserData::GetInstance().HavePurchaseNotComplete() && ui) {
        ui->Show(UIWindowName::PurchaseRestore);
        return;
    }
    FlyBoxLogic();
}

void HomeGamePanel::OnRestoreClose(const funmsg::Payload&) { FlyBoxLogic(); }

void HomeGamePanel::FlyBoxLogic() {
    // New boxes come before a waiting oneSignalinfo. That branch makes no GiftLogic call of its
    // own, since OnFlyBoxClose already makes it and a second call would run the gift step twice.
    if (!DataCache::Instance().newBoxes.empty()) {
        // The box slots mark their boxes seen; this panel's own listener runs the gift step before it
        // returns.
        Bus().RunListener(MessageDefine::Msg_BoxArrive);
    } else if (SDKManager::oneSignalinfo.empty()) {
        GiftLogic();
    } else {
        GetVertificationCodeForOneSignal();
    }
}

void HomeGamePanel::OnFlyBoxClose(const funmsg::Payload&) { GiftLogic(); }

void HomeGamePanel::GetVertificationCodeForOneSignal() {
    UIManager* ui = Ui();
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!ui || !net) return;
    ui->Show(UIWindowName::Waiting, false);
    net->GetVertificationCode(NetCallback::Bind(this, &HomeGamePanel::OnVertificationCode));
}

void HomeGamePanel::OnVertificationCode(const NetResponse& response) {
    UIManager* ui = Ui();
    if (!ui) return;
    // Closed before the reply is looked at, so neither the retry dialog nor the gift window opens
    // with the waiting window still up.
    ui->Close(UIWindowName::Waiting, true, false);
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        // "Cancel" only closes: the chain ends for this showing.
        Tips::Double(response.Error, "Cancel", "Retry", nullptr,
                     [self = engine::Handle<HomeGamePanel>(this)] {
                         // The dialog may outlast the panel, so Retry goes through a handle and
                         // does nothing once the panel is gone. A retry shows the waiting window
                         // again and sends a new request.
                         if (HomeGamePanel* panel = self.Get()) panel->GetVertificationCodeForOneSignal();
                     });
        return;
    }
    HttpNetWork::vertificationCode = *code;
    ui->Show(UIWindowName::ReturnGift, true, [code = *code](BaseWindow* window) {
        if (auto* gift = dynamic_cast<ReturnGiftWindow*>(window)) gift->SetCode(code);
    });
}

void HomeGamePanel::OnReturnGiftWindowClose(const funmsg::Payload&) { GiftLogic(); }

void HomeGamePanel::GiftLogic() {
    if (!HttpNetWork::isLogin) return;
    const UserData& user = UserData::GetInstance();
    const bool newUser = user.NewUser;
    // With the auto-jump setting on, either a bonus or the daily reward is enough; with it off,
    // only the daily reward counts. So a bonus without a daily reward is due in the first case and
    // not in the second. For a new user both forms give false.
    const bool due = user.HomeAutoJump2Bonus && !newUser
                         ? DataCache::Instance().bonus || user.dailyRewardReceive
                         : user.dailyRewardReceive && !newUser;
    if (SDKManager::IsRewardADAvailable(kVideo) && due && GameData::isOpenRewardAndAds) {
        autoJump = true;
        // Lowered just for this call, so an automatic opening is not reported as click_bonus, and
        // raised again for real taps. autoJump stays set until ShowAllBonus hands it over, even if
        // the daily data has to be awaited first.
        isClickWheel = false;
        OnCliclAllBonus();
        isClickWheel = true;
        return;
    }
    OfferAfterBonus(newUser);
}

void HomeGamePanel::OfferAfterBonus(bool newUser) {
    UIManager* ui = Ui();
    if (!ui) return;
    // The first match wins: special offer, then random gift, then interstitial. A new user is kept
    // from the first two but can still reach the interstitial.
    if (UserData::GetInstance().shouldPopSpecial() && !newUser) {
        // Set before the message is sent: listeners run inside RunListener, and OnGetHotInfo drops
        // an answer that finds the flag down.
        HomeRequstHot = true;
        ui->Show(UIWindowName::Waiting, false);
        Bus().RunListener(MessageDefine::Msg_RequestHotInfo);
    } else if (DataCache::Instance().day_active && !newUser) {
        ui->Show(UIWindowName::RandomGift);
    } else if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath)) {
        InterstitialController::Show();
    }
}

void HomeGamePanel::OnGetHotInfo(const funmsg::Payload& data) {
    // The shop page asks for the same offers; only this panel's own question, answered while shown, counts.
    if (!GetGameObject()->ActiveInHierarchy() || !HomeRequstHot) return;
    HomeRequstHot = false;
    UIManager* ui = Ui();
    // Closed before the answer is judged, so a failed or empty one does not leave the waiting
    // window up. It then ends the chain for this showing.
    if (ui) ui->Close(UIWindowName::Waiting, true, false);
    const bool* answered = PayloadAs<bool>(data);
    if (!answered || !*answered || !ui) return;
    const std::optional<SpecialDataList>& offers = DataCache::Instance().specialDataList;
    // The logged text says that the server asked for a pop-up but sent back an empty list.
    if (!offers || offers->list.empty()) {
        engine::Log::Error("服务器让我弹，但是返给我空的列表！！！");
        return;
    }
    // A copy, which the callback holds by value, so it does not depend on the cached list staying
    // unchanged. The first offer alone is shown, and its frame picks the window: frame 0 opens the
    // general gift.
    const SpecialData first = offers->list.front();
    ui->Show(OfferWindow(first.frame), true, [first](BaseWindow* window) {
        if (auto* gift = dynamic_cast<SpecialGiftWindow*>(window)) gift->sData = first;
    });
}

// ---- The bonus window and its badge.

void HomeGamePanel::OnCliclAllBonus() {
    if (!HttpNetWork::isLogin) {
        Tips::Double(
            Tips::Term("Lose connection,please login!"), "Cancel", "Login", nullptr,
            [] { Bus().RunListener(MessageDefine::Msg_ReLogin); }, false);
        return;
    }
    UIManager* ui = Ui();
    if (!ui) return;
    // The window opens only once the daily data is here. Until then the waiting window covers the
    // page and CheckDailyData finishes the opening.
    if (!DataCache::Instance().dailyData) {
        ui->Show(UIWindowName::Waiting, false);
        StartPoll(dailyWait_, CheckDailyData());
        return;
    }
    ShowAllBonus();
    if (isClickWheel) Statistics::GA_DesignEvent("click_bonus");
}

engine::Routine HomeGamePanel::CheckDailyData() {
    const DataCache& cache = DataCache::Instance();
    // Waits one interval before the first check, because the caller has just found the data
    // missing.
    do co_await engine::WaitSeconds(kDailyPollSeconds);
    while (!cache.dailyData);
    if (UIManager* ui = Ui()) ui->Close(UIWindowName::Waiting, true, false);
    ShowAllBonus();
}

void HomeGamePanel::ShowAllBonus() {
    UIManager* ui = Ui();
    if (!ui) return;
    ui->Show(UIWindowName::AllBonus, true, [self = engine::Handle<HomeGamePanel>(this)](BaseWindow* window) {
        auto* bonus = dynamic_cast<AllBonusWindow*>(window);
        HomeGamePanel* panel = self.Get();
        if (!bonus || !panel) return;
        // Handed over once and then cleared, so a window the player opens later by tapping does
        // not inherit the automatic jump. The handle covers a panel destroyed before the callback
        // runs.
        bonus->autoJump = panel->autoJump;
        panel->autoJump = false;
    });
}

}  // namespace game
