/*
 * Shows a won level: entry resets the panel, then the entrance routine lands the stars one after
 * another and finally reveals the buttons. Each way out may first be held up by a cash offer; the
 * chosen action then waits in willGoto until Msg_AdRewardClose resumes it. The video bonus is a
 * chain of its own: fetch a code, show the video, wait for Msg_VideoOver, request the coins, apply
 * the reply. The static vertificationCode and videoPos carry its state from step to step.
 */
#include "src/career/SingleWinWindow.h"

#include <optional>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/career/MapWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/cache/DataCache.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

namespace {

// A star appears at three times its size and shrinks to 1 as it lands.
constexpr float kStarFrom = 3;
constexpr const engine::Vector2 kShakeStrength{25, 25};
constexpr int kShakeVibrato = 18;
constexpr float kShakeRandomness = 360;

engine::Handle<engine::GameObject> Child(engine::GameObject& root, const char* path, const std::string& window) {
    engine::GameObject* found = root.FindChild(path);
    if (!found) engine::Log::Error(window + ": the layout has no \"" + path + "\"");
    return found;
}

}  // namespace

void SingleWinWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    const std::string name = NameText();
    bg = Part<engine::RectTransform>(root, "Bg");
    star1 = Child(root, "Bg/star1", name);
    star2 = Child(root, "Bg/star2", name);
    star3 = Child(root, "Bg/star3", name);
    score = Part<engine::Text>(root, "Bg/score");
    next = Child(root, "Bg/next", name);
    retry = Child(root, "Bg/retry", name);
    video = Part<engine::Button>(root, "Bg/video");
    videoImage_ = Part<engine::Image>(root, "Bg/video");
    videoNum = Part<engine::Text>(root, "Bg/video/videoNum");
    source_ = Part<engine::AudioSource>(root, "source");
    BindButton("Bg/menuBtn", [this] { OnClickMenu(); });
    BindButton("Bg/next", [this] { OnClickNext(); });
    BindButton("Bg/retry", [this] { OnClickRetry(); });
    BindButton("Bg/video", [this] { OnClickSingleVideo(); });
}

void SingleWinWindow::Listen(bool on) {
    // Only a change of state reaches the bus, so no handler is registered twice.
    if (listening_ == on) return;
    listening_ = on;
    static constexpr std::pair<const char*, void (SingleWinWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_VideoOver, &SingleWinWindow::OnVideoOver},
        {MessageDefine::Msg_AdRewardClose, &SingleWinWindow::OnAdRewardClose},
    };
    Bus().Listen(on, this, table);
}

// ---- Entry.

void SingleWinWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"success", false});
    Init();
}

void SingleWinWindow::Init() {
    // Tweens left from an earlier entry are stopped before the stars are reset, or a running
    // landing would go on scaling a star that was just put back.
    for (engine::TweenHandle& landing : landings_) landing.Kill();
    shake_.Kill(true);
    if (engine::Text* text = score.Get()) text->SetText(std::to_string(SingleGameConfig::GetInstance().TotalBull));
    for (const auto* star : {&star1, &star2, &star3}) {
        if (engine::GameObject* s = star->Get()) {
            s->SetActive(false);
            s->GetTransform().SetLocalScale({1, 1, 1});
        }
    }
    // Both stay hidden until EnterAnimatoion has shown the stars, so the player cannot leave
    // through them halfway.
    SetShown(next, false);
    SetShown(retry, false);
    if (!HttpNetWork::isLogin) {
        // The bonus needs the server, so offline the button is greyed and no ad is looked up or
        // reported.
        SetVideoOn(false);
        return;
    }
    const bool ready = SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement);
    SetVideoOn(ready);
    if (ready) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", kVideoTag);
    if (engine::Text* text = videoNum.Get()) {
        // N0 means grouped digits without decimals: 1500 reads "+1,500" in a culture that groups
        // with commas.
        text->SetText("+" + engine::NumberFormat::Format("{0:N0}", DataCache::Instance().GetMyConfig().single_win_span,
                                                         ProjectConst::GetCurrentCulture()));
    }
}

void SingleWinWindow::SetVideoOn(bool on) {
    if (engine::Button* button = video.Get()) button->SetInteractable(on);
    if (engine::Image* image = videoImage_.Get()) image->SetGrey(!on);
}

void SingleWinWindow::Thump(float seconds) {
    if (engine::RectTransform* panel = bg.Get()) {
        // Landings follow each other faster than a shake lasts, so the previous shake is ended
        // first and two never move the panel together.
        shake_.Kill(true);
        shake_ = engine::UiTweens::ShakeAnchorPos(*panel, seconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                                  true);
    }
    const SoundManager* sound = SoundManager::Existing();
    engine::AudioSource* source = source_.Get();
    // The sound needs an existing SoundManager with effects switched on; the shake does not depend
    // on it.
    if (source && sound && sound->isEffectOpen()) source->Play();
}

engine::TweenHandle SingleWinWindow::Land(engine::GameObject* star, float seconds, float shake) {
    // A star missing from the layout gives an empty handle, and the rest of the sequence runs on.
    if (!star) return {};
    engine::Transform& t = star->GetTransform();
    // The size is set before the star is activated, so it is never drawn at its final size first.
    t.SetLocalScale({kStarFrom, kStarFrom, kStarFrom});
    star->SetActive(true);
    engine::TweenHandle tween = engine::Tweens::LocalScale(t, 1.0f, seconds).SetEase(engine::Ease::InSine);
    // With a shake of 0 no callback is attached; the third star uses this, as the routine does its
    // thump itself.
    if (shake > 0) {
        tween.OnComplete([self = engine::Handle<SingleWinWindow>(this), shake] {
            if (self) self->Thump(shake);
        });
    }
    return tween;
}

engine::Routine SingleWinWindow::EnterAnimatoion() {
    // The stars wait for the window's own fade-in to end.
    co_await FadeInOutWindow::EnterAnimatoion();
    const LevelData& cur = SingleGameConfig::GetInstance().CurData;
    const int n = cur.Star;
    const float pause = GameData::closeShowTime;
    if (n >= 1) {
        // Timing with three stars, counted from here: the first lands at 0.5 s, the second starts
        // at 0.3 and lands at 0.8, the third starts at 0.6 and lands at 1.0, when the last thump
        // comes. The first shake would run until 0.9, so the second landing cuts it short.
        landings_[0] = Land(star1.Get(), 0.5f, 0.4f);
        if (n >= 2) {
            co_await engine::WaitSeconds{0.3f};
            // With two stars the second need not be the middle one: if task two was missed, the
            // other star was earned by task three, so star3 lands and star2 stays dark.
            landings_[1] = Land(cur.TwoComplete ? star2.Get() : star3.Get(), 0.5f, 0.3f);
            if (n >= 3) {
                co_await engine::WaitSeconds{0.3f};
                landings_[2] = Land(star3.Get(), 0.4f, 0);
                co_await engine::WaitSeconds{0.4f};
                Thump(0.3f);
            }
        }
    }
    co_await engine::WaitSeconds{pause};
    // The last level has nothing to go on to, and a full three-star result offers no retry.
    SetShown(next, SingleGameConfig::config.levelId != kLastLevel);
    SetShown(retry, n != 3);
}

void SingleWinWindow::OnBack() {
    if (Interactable()) OnClickMenu();
}

// ---- Leaving, with the lucky cash offer first.

bool SingleWinWindow::OfferLuckyCash(const char* action) {
    DataCache& cache = DataCache::Instance();
    // The offer needs all of these: three stars, a reward due, a video ready and the feature
    // switched on. If one fails, the caller leaves at once.
    if (SingleGameConfig::GetInstance().CurData.Star <= 2 || !cache.ShouldPopRewardSingle() ||
        !SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement) || !GameData::isOpenRewardAndAds)
        return false;
    // Remembered before the offer opens, so its closing message finds the action to resume.
    willGoto = action;
    // The amount is copied out first because the reset discards the record; the setup callback
    // then carries a plain number.
    const int cash = cache.singleInfo->cash;
    cache.singleInfo.reset();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::RewardCash, true, [cash](BaseWindow* window) {
            if (auto* offer = dynamic_cast<RewardCashWindow*>(window)) {
                offer->Mode = 1;
                offer->Level = 1;
                offer->CashNum = cash;
            }
        });
    }
    // True tells the caller not to leave now, as OnAdRewardClose will do it.
    return true;
}

// Only an offer this window opened resumes an action, and only once.
void SingleWinWindow::OnAdRewardClose(const funmsg::Payload&) {
    if (willGoto.empty()) return;
    // Emptied before the action runs, since the actions send bus messages of their own and a
    // second close message must find nothing to resume.
    const std::string action = std::exchange(willGoto, std::string());
    if (action == "retry") {
        Retry();
    } else if (action == "next") {
        Next();
    } else {
        Menu();
    }
}

void SingleWinWindow::OnClickMenu() {
    if (!OfferLuckyCash("menu")) Menu();
}

void SingleWinWindow::OnClickRetry() {
    if (OfferLuckyCash("retry")) {
        Statistics::GA_DesignEvent("single_lucky_show");
        return;
    }
    Retry();
}

void SingleWinWindow::OnClickNext() {
    if (!OfferLuckyCash("next")) Next();
}

void SingleWinWindow::ShowInterstitialIfDue() {
    if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath))
        InterstitialController::Show();
}

void SingleWinWindow::Menu() {
    Bus().RunListener(MessageDefine::CLOSE_SINGLE);
    Lobby::ReturnTo(UIWindowName::Map);
}

void SingleWinWindow::Retry() {
    ShowInterstitialIfDue();
    // This window is closed before Msg_Retry starts the new game, so it does not stay over it.
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::SingleWin, true, false);
    Bus().RunListener(MessageDefine::Msg_Retry);
    Statistics::GA_DesignEvent("single_replay");
}

void SingleWinWindow::Next() {
    ShowInterstitialIfDue();
    // Read before CLOSE_SINGLE, so its listeners cannot change the target first. Without a next
    // level it is 0.
    const int level = SingleGameConfig::nextConfig ? SingleGameConfig::nextConfig->levelId : 0;
    Bus().RunListener(MessageDefine::CLOSE_SINGLE);
    // The map's target is handed over as a callback of the return, not set here directly.
    Lobby::ReturnTo(UIWindowName::Map, [level] { MapWindow::GotoLevel = level; });
}

// ---- Video coin bonus.

void SingleWinWindow::OnClickSingleVideo() {
    if (!HttpNetWork::isLogin) return;
    // The waiting window covers the request for the code; OnGetCode closes it on success and
    // failure alike.
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    HttpNetWork* net = HttpNetWork::GetInstance();
    net->GetVertificationCode(NetCallback::Bind(this, &SingleWinWindow::OnGetCode));
    net->SendAdsUpload("VideoButtonClick", kVideoTag);
}

void SingleWinWindow::OnGetCode(const NetResponse& data) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
    const std::optional<std::string> code = VertificationCondom::ReadCode(data);
    if (!code) {
        // A retry repeats the whole click, so a new code is requested.
        Tips::OfferRetry(data.Error, [self = engine::Handle<SingleWinWindow>(this)] {
            if (self) self->OnClickSingleVideo();
        });
        return;
    }
    // Kept for RequestReward, which sends it along once the video is over.
    HttpNetWork::vertificationCode = *code;
    SDKManager::videoPos = kVideoTag;
    SDKManager::ShowRewardVideo(SingleGame::kRewardedPlacement);
    Statistics::GA_DesignEvent(kVideoTag);
}

void SingleWinWindow::OnVideoOver(const funmsg::Payload& data) {
    // Msg_VideoOver is shared by the game's videos; one started under another videoPos is not this
    // window's to reward.
    if (SDKManager::videoPos != kVideoTag) return;
    const bool* finished = PayloadAs<bool>(data);
    if (!finished) return;
    // One bonus per showing, whatever the video's outcome.
    SetVideoOn(false);
    if (!*finished) return;
    // The amount for the pop-up is fixed here, so it does not shift if the configuration changes
    // before the reply.
    addCoin = DataCache::Instance().GetMyConfig().single_win_span;
    RequestReward();
    HttpNetWork::GetInstance()->SendAdsUpload("VideoReward", kVideoTag);
}

// Repeats only the coin request, with the code already held, so the player need not watch the
// video again.
void SingleWinWindow::ReSureVideo() { RequestReward(); }

void SingleWinWindow::RequestReward() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    HttpNetWork::GetInstance()->GetFreecoin(kVideoRewardType, DataCache::Instance().GetMyConfig().single_win_span,
                                            HttpNetWork::vertificationCode,
                                            NetCallback::Bind(this, &SingleWinWindow::OnGetReward));
}

void SingleWinWindow::OnGetReward(const NetResponse& data) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->Close(UIWindowName::Waiting, true, false);
    std::string error;
    // A failed or empty answer is not parsed at all and, like an unreadable one, ends in the offer
    // to retry.
    const std::optional<CoinShopCondom> reply =
        data.NetWorkError || data.Data.empty() ? std::nullopt : CoinShopCondom::Parse(data.Data, error);
    if (!reply) {
        Tips::OfferRetry(data.Error, [self = engine::Handle<SingleWinWindow>(this)] {
            if (self) self->ReSureVideo();
        });
        return;
    }
    // A refused grant flies nothing and leaves the balance as it was.
    if (reply->code != "200" || reply->success == "false") {
        Tips::Notice(data.Error.empty() ? Tips::Term(NetReplyReader::kConnectionError) : data.Error,
                     Tips::Term("Continue"));
        return;
    }
    // Granted: the coins the reply has are the player's; without them the balance is asked for afresh.
    reply->data.value_or(CoinShopData{}).Apply("SingleWinWindow", ServerBalances::Show::Now,
                                                ServerBalances::Show::Skip);
    // The balance has been dealt with by now, so without a UIManager only the pop-up is lost.
    if (!ui) return;
    const int amount = addCoin;
    ui->Show(UIWindowName::AddCurrency, true, [amount](BaseWindow* window) {
        if (auto* pop = dynamic_cast<AddCurrencyWindow*>(window)) {
            pop->AddNum = amount;
            pop->AnimType = CurrencyAnimType::Coin;
        }
    });
}

}  // namespace game
