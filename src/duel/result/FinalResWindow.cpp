/*
 * Copies the finished match's static state into `outcome_` once and drives the result screen from
 * that copy. Awake binds the layout parts, Start fills the record and then the parts, and the
 * entry routine hands timed steps to the reveal. A click on "back" or "again" may open an offer,
 * the coin shop prompt or an interstitial instead of leaving; bus messages then bring control
 * back, to repeat the click or to close the window. `willGoto`, `showedTips` and `leaving_` carry
 * the state between those visits. The ways out end in Leave, which needs the lobby's target page
 * set beforehand.
 */
#include "src/duel/result/FinalResWindow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/battle/ChallengeShare.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/QuickOpenWindow.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/rewards/gifts/offers/LoseGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;
using H = HuntingGameConfig;

// The sprite at `index` of `list`, empty (the layout's picture stays) outside it.
std::string Pick(const std::vector<std::string>& list, int index) {
    // With four entries, index 3 is the last picture, while 4 and -1 both give the empty string; a
    // quality of 0 arrives here as -1.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}

}  // namespace

// Arena boxes are the first four box levels, asymmetric-arena boxes the nine after them.
FinalResWindow::FinalResWindow() : FadeInOutWindow(kFadeSeconds) {
    // Levels 1-4 fill indexes 0-3 of the arena lists and levels 5-13 fill indexes 0-8 of the
    // asymmetric ones. BoxSprite counts on this order: asymmetric quality 11 becomes index 0,
    // which is "chest/box_5".
    for (int level = 1; level <= 13; ++level) {
        auto& closed = level <= 4 ? boxes : spritesAsy;
        auto& opened = level <= 4 ? openedBoxes : openedBoxesAsy;
        closed.push_back("chest/box_" + std::to_string(level));
        opened.push_back("chest/box_open_" + std::to_string(level));
    }
}

void FinalResWindow::Awake() {
    BaseWindow::Awake();
    UserData::GetInstance().NewUser = false;
    engine::GameObject& root = *GetGameObject();
    reveal_.Bind(root);
    video = TemplateChild(root, "video");
    videoTxt = Part<engine::Text>(root, "video/videoTxt");
    fullObj = TemplateChild(root, "fullObj");
    pvpGO = TemplateChild(root, "pvpGO");
    huntingGO = TemplateChild(root, "huntingGO");
    oppName = Part<engine::Text>(root, "oppName");
    oppHead = Part<engine::Image>(root, "oppHead");
    huntingMyScore = Part<engine::Text>(root, "huntingGO/huntingMyScore");
    huntingAIScore = Part<engine::Text>(root, "huntingGO/huntingAIScore");
    box = Part<engine::Button>(root, "box");
    BindButton("backButton", [this] { OnClickBack(); });
    BindButton("againBtn", [this] { OnClickAgain(); });
    BindButton("video", [this] { OnClickVideo(); });
    BindButton("box", [this] { OnClickBox(); });
    BindButton("pvpGO/shareBtn", [this] { OnClickShare(); });
}

// The opener's callback has run: `isHunting` and `videoCoin` are set.
void FinalResWindow::Start() {
    // The duel bookkeeping and Init both need the opener's values and the outcome, so SetData
    // comes before either. Init hands `outcome_` on to the reveal, and a later change to the
    // record would not pass through here again.
    BaseWindow::Start();
    SetData();
    if (!isHunting) {
        InterstitialController::CountJoinArena(C::pvpEntry);
        InterstitialController::ReFresh();
        InterstitialController::Begin(InterstitialController::JoinArena);
        engine::Settings& settings = engine::Settings::Instance();
        // The key's presence is the whole test and its value is not read. It is written before the
        // two guide events go out, so they are sent for the first finished duel and not again
        // while the key is kept.
        if (!settings.HasKey(PlayerPreferDefine::FinishFirstMatch)) {
            settings.SetInt(PlayerPreferDefine::FinishFirstMatch, 1);
            Statistics::FastGuideEvent(14);
            Statistics::NewFastGuideEvent(19);
        }
    }
    Init();
    if (HttpNetWork::isLogin) {
        // The flag is down while the box request is announced and goes up straight after, so a
        // listener that runs inside this call sees it as false.
        BackgroundDownload::justGotBoxInfo = false;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestBoxInfo);
        BackgroundDownload::justGotBoxInfo = true;
    }
    SDKManager::SetChallengeEnable(true);
}

// Hunting and duels keep their results in separate static classes, so each value is picked by
// `isHunting`. From here on the window works from the copy, apart from the opponent's details, the
// lose gift and sharing, which still read the static state.
void FinalResWindow::SetData() {
    FinalResReveal::Outcome& o = outcome_;
    o.isHunting = isHunting;
    const int mine = isHunting ? H::player1Score : C::Player1WonSet;
    const int theirs = isHunting ? H::player2Score : C::Player2WonSet;
    // At 1-1 both isPlayerWin and isDraw are true, so code that treats a draw differently has to
    // test isDraw as well.
    o.isPlayerWin = mine >= theirs;
    o.isDraw = mine == theirs;
    const std::optional<PvpRewardData>& reward = isHunting ? H::rewardData : C::rewardData;
    // Without a reply the record holds default values, and a null entry below likewise gives a fee
    // and an id of 0; the window still opens.
    o.rewardData = reward.value_or(PvpRewardData{});
    if (!reward) engine::Log::Error("FinalResWindow: no result reply is kept; the result shows no box");
    const std::shared_ptr<EntryData>& entry = isHunting ? H::curEntry : C::curEntry;
    o.fee = entry ? entry->fee : 0;
    o.curEntryID = entry ? entry->id : 0;
    o.isAsymmetric = UserData::GetInstance().asymmetric;
    if (o.isAsymmetric) {
        const int64_t bet = !isHunting && C::resData ? C::resData->data.opp_info.bet_coin : 0;
        // The pot has to be added up before the fee is cleared: a fee of 500 and a bet of 300 give
        // a pot of 800 and a fee of 0. Without a kept duel reply the bet counts as 0.
        o.pot = o.fee + bet;
        o.fee = 0;
    }
    o.myScore = mine;
    o.aiScore = theirs;
    o.rounds = isHunting ? 0 : C::GetTotalRoundsNormal();
}

void FinalResWindow::Init() {
    SetPartText(videoTxt,
                engine::NumberFormat::Format("+{0:N0}", videoCoin, ProjectConst::GetCurrentCulture()));
    InitVideo();
    InitBox();
    SetShown(pvpGO, !isHunting);
    SetShown(huntingGO, isHunting);
    // Points into the static reply and is used within this call alone; with no reply the name text
    // stays as the layout has it.
    const OppInfoData* opp = nullptr;
    if (isHunting && H::resData) opp = &H::resData->data.opp_info;
    if (!isHunting && C::resData) opp = &C::resData->data.opp_info;
    if (opp) SetPartText(oppName, opp->name);
    HeadPicture::ShowDownloaded(oppHead.Get(), isHunting ? H::kOppHeadKey : C::kOppHeadKey,
                                isHunting ? H::player2Tex : C::player2Tex);
    if (isHunting) {
        SetPartText(huntingMyScore, std::to_string(outcome_.myScore));
        SetPartText(huntingAIScore, std::to_string(outcome_.aiScore));
    }
    reveal_.Init(outcome_);
}

// Three cases: ads off hides the button, ads on without a loaded video leaves it visible but grey
// and dead, and a loaded video makes it clickable. The "shown" report goes out in the last case
// alone, so it counts buttons that could be used.
void FinalResWindow::InitVideo() {
    engine::GameObject* button = video.Get();
    if (!button) return;
    button->SetActive(SDKManager::IsAdOpen());
    if (!SDKManager::IsAdOpen()) return;
    const bool ready = SDKManager::IsRewardADAvailable(kVideoPlacement);
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(ready);
    if (auto* image = button->GetComponent<engine::Image>()) image->SetGrey(!ready);
    if (ready) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", AdChannel());
}

// An ordinary box of quality 3 is index 2, "chest/box_3". A quality outside its range gives an
// empty name, which callers must test before setting the picture.
std::string FinalResWindow::BoxSprite(bool opened) const {
    const int quality = outcome_.rewardData.box_quality;
    if (outcome_.isAsymmetric) return Pick(opened ? openedBoxesAsy : spritesAsy, quality - 11);
    return Pick(opened ? openedBoxes : boxes, quality - 1);
}

// Decides where the box goes. A winner whose reply counts 4 boxes has no free slot, so the box
// becomes a button for quick opening; with 3 it is queued in `newBoxes` instead. The button starts
// disabled, and just the full case enables it.
void FinalResWindow::InitBox() {
    engine::Button* button = box.Get();
    const bool full = outcome_.isPlayerWin && outcome_.rewardData.box_count >= kFullSlots;
    if (button) button->SetInteractable(false);
    SetShown(fullObj, false);
    // A loser in an ordinary arena stops here with the layout's picture, while an asymmetric arena
    // carries on after a loss too.
    if (!outcome_.isPlayerWin && !outcome_.isAsymmetric) return;
    if (button)
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>(); image && !BoxSprite(false).empty())
            image->SetSprite(BoxSprite(false));
    SDKManager::CountPvpBoxResult();
    if (full) {
        if (button) button->SetInteractable(true);
        SetShown(fullObj, true);
        return;
    }
    DataCache::Instance().newBoxes.push_back(
        RewardBox{outcome_.rewardData.box_position, outcome_.rewardData.box_quality});
}

// ---- Entering and leaving.

void FinalResWindow::Listen(bool on) {
    // A repeated call with the same value returns here, so the handlers are neither registered nor
    // removed twice.
    if (on == listening_) return;
    listening_ = on;
    using W = FinalResWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_FirstArrive, &W::OnFirstArrive},
        {MessageDefine::Msg_AllArrive, &W::OnAllArrive},
        {MessageDefine::Msg_EnableQuikOpen, &W::OnEnableQuikOpen},
        {MessageDefine::Msg_HomeShowPage, &W::OnHomeShowPage},
        {MessageDefine::Msg_AdRewardClose, &W::OnAdRewardClose},
        {MessageDefine::Msg_ADTIntertitialAdClose, &W::OnInterstitialClose},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

// The entry's events at fixed moments: the banner, then the box, which starts the rows or the coins.
engine::Routine FinalResWindow::EnterAnimatoion() {
    // Each wait is the gap between two moments on the entry's clock: the fade ends at 0.3, the
    // banner follows after 0.0, the box after 0.3 more at 0.6, and the last 0.4 reaches 1.0. The
    // constants must therefore stay in rising order, or a gap turns negative.
    co_await FadeInOutWindow::EnterAnimatoion();
    co_await engine::WaitSeconds{kWinAt - kFadeSeconds};
    reveal_.DOwinAnim(*this);
    co_await engine::WaitSeconds{kBoxAt - kWinAt};
    // Stays empty outside an asymmetric arena, without a duel reply, or when the opponent's box id
    // is not in the cached data.
    std::string asyOppBox;
    if (outcome_.isAsymmetric && C::resData)
        if (auto info = DataCache::Instance().GetAsymmetricBoxInfoById(C::resData->data.opp_info.box_id))
            asyOppBox = Pick(spritesAsy, info->quality - 11);
    reveal_.DoBoxAnim(*this, Pick(boxes, outcome_.rewardData.box_quality - 1), asyOppBox);
    co_await engine::WaitSeconds{kEntrySeconds - kBoxAt};
}

// At most one popup follows the entry: an opened rating prompt ends the method before the lose
// gift is looked at. A draw counts as a win and so brings no gift.
void FinalResWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    if (isHunting) return;
    if (SDKManager::TryOpenRatePrompt(false)) return;
    const std::optional<LoseGiftData>& gift = C::loseGift;
    if (!outcome_.isPlayerWin && gift && gift->popup) {
        if (UIManager* ui = UIManager::Instance()) {
            // The gift is copied into the callback, so the offer does not depend on the static
            // value staying in place until the window is created.
            ui->Show(UIWindowName::LoseGift, true, [offer = *gift](BaseWindow* window) {
                if (auto* lose = dynamic_cast<LoseGiftWindow*>(window)) lose->sData = offer;
            });
        }
    }
}

// The sound normally ends with the all-arrive message; a resume stops it too, without waiting for
// that message.
void FinalResWindow::OnResume() {
    reveal_.StopFlySound();
    FadeInOutWindow::OnResume();
}

// Leave switches interaction off, so a back key pressed while the window is closing does nothing.
void FinalResWindow::OnBack() {
    if (Interactable()) OnClickBack();
}

// ---- The coins.

void FinalResWindow::OnFirstArrive(const funmsg::Payload&) {
    // The message comes over the shared bus, so an arrival before the reveal has moved its coins
    // is ignored. Otherwise it would report the match, for example "complete" with "arena_3", and
    // start the sound too early.
    if (!reveal_.CoinsMoved()) return;
    Statistics::GA_ProgressionEvent(outcome_.isPlayerWin ? "complete" : "fail",
                                    (isHunting ? "hunting_" : "arena_") + std::to_string(outcome_.curEntryID));
    reveal_.PlayFlySound();
}

void FinalResWindow::OnAllArrive(const funmsg::Payload&) { reveal_.StopFlySound(); }

// ---- Back, again and the offers on the way.

bool FinalResWindow::LuckyOfferApplies() const {
    // The order matters for cost and effect: the cached pop-up check is reached just for a winner
    // with a loaded video.
    return outcome_.isPlayerWin && SDKManager::IsRewardADAvailable(kVideoPlacement) &&
           DataCache::Instance().ShouldPopRewardPvp() && GameData::isOpenRewardAndAds;
}

void FinalResWindow::OpenLuckyOffer(const char* willGo) {
    // Remembers which click to repeat; OnAdRewardClose reads it once the offer has closed.
    willGoto = willGo;
    std::optional<RewardCashInfo>& info = DataCache::Instance().pvpInfo;
    // `info` refers to the cache itself, so the cash must be read before the reset. With nothing
    // cached the offer carries 0.
    const int cash = info ? info->cash : 0;
    info.reset();
    const int level = outcome_.curEntryID;
    if (UIManager* ui = UIManager::Instance()) {
        // The callback captures plain values rather than `this`, so it does not need this window
        // to be alive when it runs.
        ui->Show(UIWindowName::RewardCash, true, [level, cash](BaseWindow* window) {
            if (auto* offer = dynamic_cast<RewardCashWindow*>(window)) {
                offer->Mode = 0;
                offer->Level = level;
                offer->CashNum = cash;
            }
        });
    }
}

void FinalResWindow::OpenCoinOffer() {
    willGoto = "back";
    DataCache::Instance().pvpInfo.reset();
    const int level = outcome_.curEntryID;
    const int coins = DataCache::Instance().GetMyConfig().match_end_span;
    const bool hunting = isHunting;
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::RewardCash, true, [level, coins, hunting](BaseWindow* window) {
            if (auto* offer = dynamic_cast<RewardCashWindow*>(window)) {
                offer->Mode = 0;
                offer->Level = level;
                offer->CashNum = coins;
                offer->isRewardCoin = true;
                offer->isHunting = hunting;
            }
        });
    }
    // Lets the repeated OnClickBack pass the coin offer and go home; without it the same offer
    // would open again while a video is loaded.
    showedTips = true;
    Statistics::GA_DesignEvent("arena_coins_show");
    Statistics::GA_DesignEvent("arena" + std::to_string(level) + "_coins_show");
}

// A first click can end in the lucky offer, the coin offer or home. After an offer closes, this
// runs again with `showedTips` set, and unless the lucky offer applies once more it leaves.
void FinalResWindow::OnClickBack() {
    if (leaving_) return;
    if (LuckyOfferApplies()) {
        OpenLuckyOffer("back");
        showedTips = true;
        Statistics::GA_DesignEvent("arena_lucky_show");
        Statistics::GA_DesignEvent("arena" + std::to_string(outcome_.curEntryID) + "_lucky_show");
        return;
    }
    if (!SDKManager::IsRewardADAvailable(kVideoPlacement) || showedTips) {
        Leave(UIWindowName::Home);
        return;
    }
    OpenCoinOffer();
}

// The checks run in a fixed order: lucky offer, hunting's way home, the stake, the interstitial,
// then the new match. Each one that applies ends the click, so the window stays open behind an
// offer, a prompt or an ad.
void FinalResWindow::OnClickAgain() {
    if (leaving_) return;
    if (LuckyOfferApplies()) {
        OpenLuckyOffer("again");
        return;
    }
    if (isHunting) {
        Lobby::willGoto = HomePageEnum::Match;
        Leave(UIWindowName::Home);
        return;
    }
    // With 300 coins and a fee of 500 the shop prompt opens and `leaving_` stays false, so "again"
    // can be tried later. In an asymmetric arena the fee here is 0, as SetData moved it into the
    // pot.
    if (UserData::GetInstance().GetCoin() < outcome_.fee) {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::GotoCoinShop);
        return;
    }
    if (InterstitialController::ShouldShowInterstitial(InterstitialController::JoinArena)) {
        // Returns without leaving; OnInterstitialClose opens the match once the ad's close message
        // arrives.
        InterstitialController::Show();
        return;
    }
    Leave(UIWindowName::Match);
}

// Every way out destroys the window, so the next result gets a new one with its own set-up.
void FinalResWindow::Leave(UIWindowName view) {
    // Set first, so that a click or message arriving during the close finds the window already
    // leaving. After Close just the `view` parameter is used, because the members may be gone by
    // then.
    leaving_ = true;
    SetInteractable(false);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::FinalRes, true, true);
    Lobby::Open(view);
}

// Before any offer has been opened `willGoto` is empty and the message does nothing.
void FinalResWindow::OnAdRewardClose(const funmsg::Payload&) {
    if (willGoto == "back") {
        OnClickBack();
    } else if (willGoto == "again") {
        OnClickAgain();
    }
}

void FinalResWindow::OnInterstitialClose(const funmsg::Payload&) {
    if (!leaving_) Leave(UIWindowName::Match);
}

void FinalResWindow::OnHomeShowPage(const funmsg::Payload& data) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(data);
    // A payload of another type gives a null page and is ignored, as is any page but the shop.
    // `gotoShop` and `leaving_` stop a second request from closing the window again.
    if (!page || *page != HomePageEnum::Shop || gotoShop || leaving_) return;
    gotoShop = true;
    // These targets have to be in place before Leave, which opens the lobby as its last step.
    CoinShopWindow::gotoPage = ShopPageEnum::Coin;
    Lobby::shopSection = ShopPageEnum::Coin;
    Lobby::willGoto = HomePageEnum::Shop;
    Leave(UIWindowName::Home);
}

// ---- Quick open, the video and sharing.

void FinalResWindow::OnClickBox() {
    engine::Button* button = box.Get();
    if (!button || !button->Interactable()) return;
    // Disabled before the quick-open window is asked for, so a second tap cannot open another;
    // OnEnableQuikOpen turns it on again.
    button->SetInteractable(false);
    SetShown(fullObj, false);
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>(); image && !BoxSprite(true).empty())
        image->SetSprite(BoxSprite(true));
    const bool hunting = isHunting;
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::QuickOpen, true, [hunting](BaseWindow* window) {
            if (auto* offer = dynamic_cast<QuickOpenWindow*>(window)) offer->isHunting = hunting;
        });
    }
}

// Undoes what OnClickBox did: the button, the full-slots mark and the closed picture come back, so
// the same box can be tapped again.
void FinalResWindow::OnEnableQuikOpen(const funmsg::Payload&) {
    engine::Button* button = box.Get();
    if (!button) return;
    button->SetInteractable(true);
    SetShown(fullObj, true);
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>(); image && !BoxSprite(false).empty())
        image->SetSprite(BoxSprite(false));
}

void FinalResWindow::OnClickVideo() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The waiting window covers the request and is closed first thing in OnGetVideoCode, on
    // success and failure alike. A retry comes through here too and reports another click.
    ui->Show(UIWindowName::Waiting, false);
    HttpNetWork* net = HttpNetWork::GetInstance();
    net->GetVertificationCode(NetCallback::Bind(this, &FinalResWindow::OnGetVideoCode));
    net->SendAdsUpload("VideoButtonClick", AdChannel());
}

void FinalResWindow::OnGetVideoCode(const NetResponse& response) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Waiting, false);
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        // The dialog may outlive this window, so its button holds a handle and looks the window up
        // when pressed; after a close the retry does nothing.
        engine::Handle<FinalResWindow> self(this);
        const std::string error = response.Error.empty() ? Term("Connection error") : response.Error;
        ui->Show(UIWindowName::TipsDoubleButton, true, [self, error](BaseWindow* window) {
            auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
            if (!tips) return;
            tips->SetTipInfo(error, Term("Retry"), Term("Cancel"));
            tips->OnClickLeftButton = [self] {
                if (FinalResWindow* w = self.Get()) w->OnClickVideo();
            };
        });
        return;
    }
    // The code and the position tag are stored before the video starts, so anything that reads
    // them during playback finds this request's values.
    HttpNetWork::vertificationCode = *code;
    SDKManager::videoPos = outcome_.isPlayerWin ? "pvpwin" : "pvplose";
    SDKManager::ShowRewardVideo(kVideoPlacement);
    Statistics::GA_DesignEvent(AdChannel());
}

void FinalResWindow::OnClickShare() {
    if (!C::resData) {
        engine::Log::Error("FinalResWindow: no match reply is kept; there is nothing to share");
        return;
    }
    // Converts the kept reply first, since the record shared below is read from `selfRecordData`;
    // if that is still empty there is nothing to send.
    C::ConvertToDataPvpData(*C::resData);
    if (!C::selfRecordData) return;
    engine::Handle<FinalResWindow> self(this);
    ChallengeShare::Share(engine::Handle<engine::Object>(this), *C::selfRecordData, "share_win_Normal",
                          [self](const std::string& error) {
                              // The share may report its error after the window has closed, in
                              // which case no dialog appears. Retry sits on the right button here,
                              // while the video's dialog has it on the left.
                              FinalResWindow* w = self.Get();
                              UIManager* ui = UIManager::Instance();
                              if (!w || !ui) return;
                              ui->Show(UIWindowName::TipsDoubleButton, true, [self, error](BaseWindow* window) {
                                  auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
                                  if (!tips) return;
                                  tips->SetTipInfo(error, Term("Cancel"), Term("Retry"));
                                  tips->OnClickRightButton = [self] {
                                      if (FinalResWindow* again = self.Get()) again->OnClickShare();
                                  };
                              });
                          });
}

}  // namespace game
