/*
 * Shows the contents of a slot's box and lets the player start its unlock, shorten the wait with a
 * video or open it at once for cash. The window works on the SingleSlot in `slot`: each action
 * sends a request, its reply handler changes the slot, and Init redraws the window from the slot
 * or closes it when no time is left. The video and cash paths first fetch a verification code,
 * kept in HttpNetWork and sent with the request that follows. Failed replies offer a retry that
 * resumes at a suitable step. `slot` must be set before OnEnter.
 */
#include "src/rewards/boxes/SlotsInfoWindow.h"

#include <charconv>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/notify/PushCondition.h"
#include "src/rewards/boxes/BoxCountdown.h"
#include "src/rewards/boxes/BoxReply.h"
#include "src/rewards/boxes/CardsWindow.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

std::string Term(const std::string& term) { return engine::LocalizationTable::Instance().Translate(term); }

int ParseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12a", an empty text
    // or an overflowing number gives 0 and a warning.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("SlotsInfoWindow: the box's card count \"" + text + "\" is not a number; 0 shown");
        return 0;
    }
    return value;
}

// Extra cards of the ladder rule: nearest integer, halves to the even one.
int LadderExtra(double cards, double nudge) {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    if (!rule) return 0;
    // `nudge` lifts exact halves over the rounding edge. With income_add 50 and 5 cards the extra
    // is 2.5, which rounds to 2; with a nudge of 0.001 it is 2.501 and rounds to 3.
    return static_cast<int>(std::nearbyint(rule->income_add * 0.01 * cards + nudge));
}

UIManager* Ui() { return UIManager::Instance(); }

}  // namespace

SlotsInfoWindow::SlotsInfoWindow() { _windowLayer = UIWindowLayer::Pop; }

void SlotsInfoWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    bg_ = Part<engine::RectTransform>(root, "Bg");
    boxName_ = Part<engine::Text>(root, "Bg/boxName");
    fieldName_ = Part<engine::Text>(root, "Bg/fieldName");
    coinNum_ = Part<engine::Text>(root, "Bg/coinNum");
    cashNumText_ = Part<engine::Text>(root, "Bg/cashNumText");
    cardsOldGo_ = TemplateChild(root, "Bg/cardsOldGo");
    cardsNum_ = Part<engine::Text>(root, "Bg/cardsOldGo/cardsNum");
    ladderTotalNum_ = Part<engine::Text>(root, "Bg/cardsOldGo/ladder_totalNum");
    asyCardsGo_ = TemplateChild(root, "Bg/asyCardsGo");
    // Both lists must keep the order common, rare, legend, because InitCards fills them by index
    // from counts in that order.
    const char* marks[] = {"Bg/asyCardsGo/common", "Bg/asyCardsGo/rare", "Bg/asyCardsGo/legend"};
    const char* nums[] = {"Bg/asyCardsGo/common/num", "Bg/asyCardsGo/rare/num", "Bg/asyCardsGo/legend/num"};
    for (int i = 0; i < 3; ++i) {
        asyCards_[i] = TemplateChild(root, marks[i]);
        asyNums_[i] = Part<engine::Text>(root, nums[i]);
    }
    countingObj_ = TemplateChild(root, "Bg/countingObj");
    timeTxt_ = Part<engine::Text>(root, "Bg/countingObj/timeTxt");
    anotherCountingObj_ = TemplateChild(root, "Bg/anotherCountingObj");
    openBtnObj_ = TemplateChild(root, "Bg/OpenBtnObj");
    priceTxt_ = Part<engine::Text>(root, "Bg/OpenBtnObj/priceTxt");
    unlockBtnObj_ = TemplateChild(root, "Bg/UnlockBtnObj");
    // The window's sounds play from the AudioSource on the unlock button's object.
    sound_ = Part<engine::AudioSource>(root, "Bg/UnlockBtnObj");
    videoObj_ = TemplateChild(root, "Bg/videoObj");
    // Button and image sit on the same object: one takes the touch state, the other the grey look,
    // and InitVideo sets them together.
    video_ = Part<engine::Button>(root, "Bg/videoObj/video");
    videoImage_ = Part<engine::Image>(root, "Bg/videoObj/video");
    videoTxt_ = Part<engine::Text>(root, "Bg/videoObj/video/videoTxt");
    videoEff_ = TemplateChild(root, "Bg/videoObj/videoEff");
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
    BindButton("Bg/UnlockBtnObj", [this] { OnClickUnlock(); });
    BindButton("Bg/OpenBtnObj", [this] { OnClickOpen(); });
    BindButton("Bg/videoObj/video", [this] { OnClickVideo(); });
}

void SlotsInfoWindow::Listen(bool on) {
    // One table serves both values of `on`, so a message added here is covered when listening
    // starts and when it stops.
    static constexpr std::pair<const char*, void (SlotsInfoWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_VideoStateChange, &SlotsInfoWindow::OnVideoStateChange},
        {MessageDefine::Msg_VideoOver, &SlotsInfoWindow::OnVideoOver},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void SlotsInfoWindow::OnEnter() {
    DialogWindow::OnEnter();
    // Starts a full wait before the next check for a video, whatever an earlier showing left over.
    count = 0;
    Init();
}

bool SlotsInfoWindow::Showing() const {
    const UIWindowState s = CurState();
    // Pause counts as showing, so price and time keep running while the window is paused. Update
    // does nothing in the states not named here.
    return s == UIWindowState::Enter || s == UIWindowState::DidEnter || s == UIWindowState::Pause;
}

void SlotsInfoWindow::OnClickClose() {
    if (UIManager* ui = Ui()) ui->Close(UIWindowName::SlotsInfo, true, true);
}

void SlotsInfoWindow::CloseKept() {
    // Differs from OnClickClose in the last argument; the closes made by the code itself go
    // through here, the close button does not.
    if (UIManager* ui = Ui()) ui->Close(UIWindowName::SlotsInfo, true, false);
}

void SlotsInfoWindow::PlaySound(const char* clip) {
    engine::AudioSource* source = sound_.Get();
    SoundManager* sounds = SoundManager::Existing();
    // Without a source or a sound manager, or with effects off, the call is silent and the action
    // it belongs to goes on.
    if (source && sounds && SoundManager::EffectsOn()) source->PlayOneShot(sounds->GetAudioClip(clip));
}

// ---- Contents.

void SlotsInfoWindow::Init() {
    SingleSlot* s = slot.Get();
    // InitCards and InitButtons use the slot and its record without testing them, so they rely on
    // this check and must be called from here.
    if (!s || !s->data) {
        engine::Log::Warning("SlotsInfoWindow: opened without a slot box; closed");
        CloseKept();
        return;
    }
    const PvpBoxData& box = *s->data;
    SetPartText(boxName_, Term(box.name));
    SetPartText(coinNum_, box.coin);
    SetPartText(cashNumText_, box.cash);
    InitCards();
    InitButtons();
}

void SlotsInfoWindow::InitCards() {
    const PvpBoxData& box = *slot.Get()->data;
    const std::optional<AsymmetricBoxInfo> asy = DataCache::Instance().GetAsymmetricBoxInfoById(box.chest_id);
    // The split into three kinds needs both a table entry for this chest and the player's
    // asymmetric flag; otherwise the single total is shown.
    const bool asymmetric = asy && UserData::GetInstance().asymmetric;
    SetShown(asyCardsGo_, asymmetric);
    SetShown(cardsOldGo_, !asymmetric);
    if (asymmetric) {
        const int counts[] = {asy->common, asy->rare, asy->legend};
        for (int i = 0; i < 3; ++i) {
            // The extra is rounded for each kind and added to its count. With income_add 20,
            // counts of 8, 3 and 1 get 2, 1 and 0 extra and show x10, x4 and x1.
            const int n = counts[i] + LadderExtra(counts[i], 0);
            SetPartText(asyNums_[i], "x" + std::to_string(n));
            SetShown(asyCards_[i], n > 0);
        }
        SetPartText(fieldName_, Term("indifference_arena"));
        return;
    }
    SetPartText(cardsNum_, "x" + box.total);
    // Here the extra comes from the total and stands on its own line instead of being added in,
    // and that line is hidden when it is 0.
    const int bonus = LadderExtra(ParseCount(box.total), 0.001);
    SetPartText(ladderTotalNum_, "+" + std::to_string(bonus) + " " + Term("Grade Reward"));
    if (engine::Text* text = ladderTotalNum_.Get()) text->GetGameObject()->SetActive(bonus != 0);
    // The text is a lookup key, not what the player reads: level 3 asks for "Lv3 Chest(for 3jie)"
    // with a no-break space after the 3. An ordinary space would make a different key.
    SetPartText(fieldName_, Term("Lv" + box.level + "\u00A0" + "Chest(for " + box.level + "jie)"));
}

void SlotsInfoWindow::InitButtons() {
    SingleSlot& s = *slot.Get();
    const PvpBoxData& box = *s.data;
    float height = kShortHeight;
    if (!box.Unlocking()) {
        // While another box is counting, this one cannot start its unlock, so the button to open
        // it for cash takes the place of the unlock button.
        const bool another = CardsWindow::IsAnyCardCounting(s.position);
        SetShown(unlockBtnObj_, !another);
        SetShown(openBtnObj_, another);
        SetShown(anotherCountingObj_, another);
        SetShown(countingObj_, false);
        SetShown(videoObj_, false);
        // The unlock has not started, so the price covers the box's whole coolDown.
        cashNum = BoxCountdown::Price(static_cast<float>(box.coolDown));
        SetPartText(priceTxt_, std::to_string(cashNum));
    } else if (s.Left() > 0) {
        // The taller panel makes room for the video part, which a counting box shows only when ads
        // are on.
        if (SDKManager::IsAdOpen()) height = kTallHeight;
        SetShown(countingObj_, true);
        SetShown(openBtnObj_, true);
        SetShown(anotherCountingObj_, false);
        SetShown(unlockBtnObj_, false);
        ShowPrice();
        InitVideo();
        // Plays each time Init finds the box counting, so also after an accepted unlock or a cut
        // that leaves time.
        PlaySound("unlocking");
    } else {
        SetShown(videoObj_, false);
        if (engine::RectTransform* panel = bg_.Get()) panel->SetSizeDelta({panel->SizeDelta().x, height});
        // The time is over: there is nothing left to buy or shorten here, and the box can be
        // opened by tapping its slot.
        CloseKept();
        return;
    }
    if (engine::RectTransform* panel = bg_.Get()) panel->SetSizeDelta({panel->SizeDelta().x, height});
}

void SlotsInfoWindow::ShowPrice() {
    const float left = slot ? slot.Get()->Left() : 0;
    // Price and time text come from the same reading of the time left, so they match. cashNum is
    // also the amount OnClickOpen checks and SendQuickOpen sends.
    cashNum = BoxCountdown::Price(left);
    SetPartText(priceTxt_, std::to_string(cashNum));
    SetPartText(timeTxt_, BoxCountdown::TimeText(left));
}

void SlotsInfoWindow::InitVideo() {
    SingleSlot* s = slot.Get();
    if (!s) return;
    // With ads on, a slot that is not in CountDown leaves the video part as it is. The slot must
    // therefore have run its own Init before the window redraws after an unlock.
    if (SDKManager::IsAdOpen() && s->state != SlotsState::CountDown) return;
    if (!SDKManager::IsAdOpen() || s->Left() <= 0) {
        SetShown(videoObj_, false);
        SetShown(videoEff_, false);
        return;
    }
    const bool ready = SDKManager::IsRewardADAvailable(kPlacement);
    SetShown(videoObj_, true);
    // Without a loaded ad the button stays visible but grey and dead, with a loading text; Update
    // looks for one again later.
    if (engine::Button* button = video_.Get()) button->SetInteractable(ready);
    if (engine::Image* image = videoImage_.Get()) image->SetGrey(!ready);
    SetShown(videoEff_, ready);
    SetPartText(videoTxt_, Term(ready ? "1hour" : "Videon in loading"));
    if (ready) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", kAdChannel);
}

// The slot's own tick may turn it Ready first, so the window follows every started box, not only CountDown.
void SlotsInfoWindow::Update() {
    SingleSlot* s = slot.Get();
    if (!Showing() || !s || !s->data || !s->data->Unlocking()) return;
    if (s->Left() <= 0) {
        cashNum = 0;
        // Init finds no time left and closes the window through InitButtons.
        Init();
        return;
    }
    ShowPrice();
    engine::Button* button = video_.Get();
    // Checking is needed only while the button is dead; once InitVideo has enabled it, this return
    // ends the polling.
    if (!SDKManager::IsAdOpen() || !button || button->Interactable()) return;
    // Adds up frame time so that the ad is asked for once per kVideoCheckSeconds and not on every
    // frame.
    count += engine::Time::DeltaTime();
    if (count < kVideoCheckSeconds) return;
    count = 0;
    if (SDKManager::IsRewardADAvailable(kPlacement)) InitVideo();
}

void SlotsInfoWindow::OnVideoStateChange(const funmsg::Payload&) { InitVideo(); }

// ---- Unlock.

void SlotsInfoWindow::OnClickUnlock() {
    SingleSlot* s = slot.Get();
    if (!s || !s->data) return;
    PlaySound("start_unlock");
    ShowWaiting();
    // The slot is not touched here; its unlock starts in OnUnlocked once the server has accepted
    // it.
    HttpNetWork::GetInstance()->UnlockBox(s->position, NetCallback::Bind(this, &SlotsInfoWindow::OnUnlocked));
}

void SlotsInfoWindow::OnUnlocked(const NetResponse& response) {
    CloseWaiting();
    SingleSlot* s = slot.Get();
    if (!BoxReply::Accepted(response) || !s || !s->data) {
        BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
            if (self) self->OnClickUnlock();
        });
        return;
    }
    Statistics::GA_DesignEvent("unlock_chest_" + std::to_string(s->data->quality));
    // Comes before Init: it starts the slot's countdown, and Init would otherwise draw the box as
    // still locked.
    s->Unlocked();
    Init();
    BoxReply::ForgetNotification(PushCondition::kPvpBoxUnlockKey);
}

// ---- Video cut.

void SlotsInfoWindow::OnClickVideo() {
    // Marks the video as this window's. OnVideoCode and OnVideoOver compare the tag, so a video
    // started from another place is not counted here.
    SDKManager::videoPos = kVideoTag;
    ShowWaiting();
    HttpNetWork* net = HttpNetWork::GetInstance();
    net->GetVertificationCode(NetCallback::Bind(this, &SlotsInfoWindow::OnVideoCode));
    net->SendAdsUpload("VideoButtonClick", kAdChannel);
}

void SlotsInfoWindow::OnVideoCode(const NetResponse& response) {
    CloseWaiting();
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
            if (!self) return;
            ShowWaiting();
            // Asks for the code alone, so a retry does not report a second click.
            HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(self.Get(), &SlotsInfoWindow::OnVideoCode));
        });
        return;
    }
    // Kept beyond this reply because SendCoolDown needs it after the video has ended.
    HttpNetWork::vertificationCode = *code;
    // The tag may have changed while the code was on its way; the video then belongs to another
    // place and is not started from here.
    if (SDKManager::videoPos != kVideoTag) return;
    SDKManager::ShowRewardVideo(kPlacement);
    Statistics::GA_DesignEvent(kAdChannel);
}

void SlotsInfoWindow::OnVideoOver(const funmsg::Payload& payload) {
    if (SDKManager::videoPos != kVideoTag) return;
    const bool* rewarded = PayloadAs<bool>(payload);
    // A payload that is not a bool is ignored: it says neither that the video was rewarded nor
    // that it was not.
    if (!rewarded) return;
    if (!*rewarded) {
        // No reward means no cut; the button is only brought up to date with whether another ad is
        // ready.
        InitVideo();
        return;
    }
    SendCoolDown();
    HttpNetWork::GetInstance()->SendAdsUpload("VideoReward", kAdChannel);
}

void SlotsInfoWindow::SendCoolDown() {
    SingleSlot* s = slot.Get();
    if (!s) return;
    // A step of its own so that a failed request can be repeated with the stored code, without
    // watching a second video.
    ShowWaiting();
    HttpNetWork::GetInstance()->VideoCoolDown(std::to_string(s->position), HttpNetWork::vertificationCode,
                                              NetCallback::Bind(this, &SlotsInfoWindow::OnCoolDown));
}

void SlotsInfoWindow::OnCoolDown(const NetResponse& response) {
    CloseWaiting();
    const std::optional<CoolDownData> cut = BoxReply::CutShort(response);
    SingleSlot* s = slot.Get();
    if (!cut || !s) {
        BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
            if (self) self->SendCoolDown();
        });
        return;
    }
    // The slot changes first because Init reads the time from it: if time is left the window shows
    // the new price, and if none is left it closes.
    s->CutTo(cut->coolDown);
    Init();
}

// ---- Open at once.

void SlotsInfoWindow::OnClickOpen() {
    SingleSlot* s = slot.Get();
    if (!s || !s->data) return;
    // Compared with the price last shown; having exactly that amount is enough.
    if (UserData::GetInstance().GetCash() < cashNum) {
        PlaySound("tap");
        CloseKept();
        // The player's setting decides between asking first and going straight to the cash section
        // of the shop.
        if (!UserData::GetInstance().NoTipJump2Shop) {
            if (UIManager* ui = Ui()) ui->Show(UIWindowName::GotoCashShop);
        } else {
            CoinShopWindow::GotoSection(ShopPageEnum::Cash);
        }
        return;
    }
    PlaySound("unlock_use_money");
    FetchOpenCode();
}

void SlotsInfoWindow::FetchOpenCode() {
    ShowWaiting();
    HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(this, &SlotsInfoWindow::OnOpenCode));
}

void SlotsInfoWindow::OnOpenCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        // Closed on failure alone: on success the overlay stays up for SendQuickOpen, which closes
        // it itself if the box is gone.
        CloseWaiting();
        BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
            if (self) self->FetchOpenCode();
        });
        return;
    }
    HttpNetWork::vertificationCode = *code;
    SendQuickOpen();
}

// The request keeps the slot's first code (GameData::boxCodeDic) until that box opens, so a retry repeats it;
// a code fetched for another box in this slot, or refused as spent, is not sent again.
void SlotsInfoWindow::SendQuickOpen() {
    SingleSlot* s = slot.Get();
    if (!s || !s->data) {
        CloseWaiting();
        return;
    }
    ShowWaiting();
    // Remembered because the reply may come when the slot is gone, and OnQuickOpen must still know
    // whose code to drop.
    openPosition_ = s->position;
    // Must come before the request, so that a code kept for a different box in this slot is not
    // used for this one.
    GameData::GetInstance().KeepBoxCodeFor(s->position, s->data->Key());
    HttpNetWork::GetInstance()->QuikOpenBox(s->position, cashNum, HttpNetWork::vertificationCode,
                                            NetCallback::Bind(this, &SlotsInfoWindow::OnQuickOpen));
}

void SlotsInfoWindow::OnQuickOpen(const NetResponse& response) {
    CloseWaiting();
    const std::optional<OpenBoxData> opened = BoxReply::Opened(response);
    SingleSlot* s = slot.Get();
    if (!opened || !s || !s->data) {
        // A refused code would be refused again, so it is dropped and a new one fetched. Any other
        // failure repeats the request with the code already kept.
        if (BoxReply::CodeRefused(response)) {
            // Retry starts over with a new code.
            GameData::GetInstance().DropBoxCode(openPosition_);
            BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
                if (self) self->FetchOpenCode();
            });
            return;
        }
        BoxReply::OfferRetry(response, [self = engine::Handle<SlotsInfoWindow>(this)] {
            if (self) self->SendQuickOpen();
        });
        return;
    }
    GameData::GetInstance().DropBoxCode(openPosition_);
    // Read before OpenedAtOnce, which clears the slot's record; the reports and the reveal still
    // need the quality.
    const int quality = s->data->quality;
    Statistics::GA_DesignEvent("open_chest_" + std::to_string(quality));
    // A paid opening counts under both names, so "open_chest_" covers paid and waited openings
    // while this event tells the paid ones apart.
    Statistics::GA_DesignEvent("cash_open_chest_" + std::to_string(quality));
    s->OpenedAtOnce();
    // The reply's balances go along here because cash was spent; the slot's own tap passes the
    // reward alone.
    OpenBoxGrant::Apply(opened->reward, opened->balances);
    BoxReply::CountPaidCash(cashNum);
    BoxReply::CountBoxCash(opened->reward.cash);
    BoxReply::ForgetNotification(PushCondition::kPvpBoxKey);
    // Closed before the reveal so that the two windows do not overlap; `opened` is a local copy
    // and outlives the close.
    CloseKept();
    OpenBoxGrant::Reveal(GetLevelByQuality(quality), opened->reward);
}

}  // namespace game
