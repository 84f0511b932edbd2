/*
 * Runs an offer whose outcome is held in willContinue and acted on only in OnDidExit, after the
 * window has closed. The cash and video paths both set the flag and close the window; giving up
 * closes it with the flag still false. OnDidExit then either adds the arrows and resumes the game
 * or calls Decline to settle the level. Cash and video answers come later through callbacks, so
 * until one arrives the offer stays as it is. The window to close, the report names and the losing
 * or winning behaviour come from side_.
 */
#include "src/career/MoreArrowWindow.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void MoreArrowWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    videoBtn = Part<engine::Button>(root, "Bg/videoBtn");
    videoImage_ = Part<engine::Image>(root, "Bg/videoBtn");
    // A missing part is logged and its handle stays empty; the later uses test the handle and skip
    // the part.
    if (engine::GameObject* eff = root.FindChild("Bg/videoEff")) {
        videoEff = eff;
    } else {
        engine::Log::Error(NameText() + ": the layout has no \"Bg/videoEff\"");
    }
    if (engine::GameObject* close = root.FindChild("Bg/closeBtn")) {
        closeBtn = close;
    } else {
        engine::Log::Error(NameText() + ": the layout has no \"Bg/closeBtn\"");
    }
    BindButton("Bg/continueBtn", [this] { OnClickContinue(); });
    BindButton("Bg/videoBtn", [this] { OnClickVideo(); });
    BindButton("Bg/closeBtn", [this] { OnClickGiveup(); });
}

// Once per instance: the give-up button waits out the shared delay, so the offers are seen first.
void MoreArrowWindow::Start() {
    BaseWindow::Start();
    if (engine::GameObject* close = closeBtn.Get()) close->SetActive(false);
    StartRoutine(ShowCloseLater());
}

engine::Routine MoreArrowWindow::ShowCloseLater() {
    // The delay is read from GameData when the routine begins, so a later change does not affect a
    // wait under way.
    engine::WaitSeconds wait{GameData::closeShowTime};
    co_await wait;
    ShowClose();
}

void MoreArrowWindow::ShowClose() {
    if (engine::GameObject* close = closeBtn.Get()) close->SetActive(true);
}

void MoreArrowWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // A cached instance still holds the last choice; a leftover true would grant the arrows when
    // the player gives up.
    willContinue = false;
    // A cached instance has had its delay (or had it cut short by an early close).
    if (entered_) ShowClose();
    // Set after the test above, so that the first showing leaves the close button to the routine
    // begun in Start.
    entered_ = true;
    if (side_.lose) UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"fail", false});
    engine::Button* button = videoBtn.Get();
    engine::GameObject* eff = videoEff.Get();
    // On the losing side without ads, the button and its effect vanish and no showing is reported.
    // The other side keeps the button, greyed when no video is ready.
    if (side_.lose && !SDKManager::IsAdOpen()) {
        if (button) button->GetGameObject()->SetActive(false);
        if (eff) eff->SetActive(false);
        return;
    }
    // An earlier showing of this instance may have hidden the button.
    if (button) button->GetGameObject()->SetActive(true);
    // Reported only when a video was ready on entering. Later redraws from OnVideoStateChange use
    // the same method but do not report.
    if (DrawVideoButton()) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", side_.adChannel);
}

bool MoreArrowWindow::DrawVideoButton() {
    const bool ready = SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement);
    if (engine::Button* button = videoBtn.Get()) button->SetInteractable(ready);
    if (engine::Image* image = videoImage_.Get()) image->SetGrey(!ready);
    if (engine::GameObject* eff = videoEff.Get()) eff->SetActive(ready);
    return ready;
}

// A video shown, skipped or lost changes what the button offers; a hidden button stays hidden.
void MoreArrowWindow::OnVideoStateChange(const funmsg::Payload&) {
    engine::Button* button = videoBtn.Get();
    if (button && button->GetGameObject()->ActiveSelf()) DrawVideoButton();
}

void MoreArrowWindow::OnBack() {
    // Back gives up like the close button and depends only on the window being interactable, not
    // on the close button being visible.
    if (Interactable()) OnClickGiveup();
}

void MoreArrowWindow::OnClickContinue() {
    // Exactly 30 is enough. This check spares a useless request; the charge itself is decided by
    // the reply in OnGetRes.
    if (UserData::GetInstance().GetCash() < kPrice) {
        Tips::Notice(Tips::Term("You don't have enough cash!"), Tips::Term("OK"));
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    HttpNetWork::GetInstance()->DecreaseCurrency(kCashType, kPrice, NetCallback::Bind(this, &MoreArrowWindow::OnGetRes));
}

void MoreArrowWindow::OnGetRes(const NetResponse& data) {
    UIManager* ui = UIManager::Instance();
    // Closed first, whatever the reply, so the waiting window does not stay up behind the notices
    // below.
    if (ui) ui->Close(UIWindowName::Waiting, true, false);
    const std::optional<NetBaseData> header = data.IsError ? std::nullopt : NetBaseData::Parse(data.Data);
    if (data.NetWorkError || !header) {
        // The dialog may outlive this window, hence the handle. The retry goes through
        // OnClickContinue, so the cash is checked again.
        Tips::OfferRetry(data.Error, [self = engine::Handle<MoreArrowWindow>(this)] {
            if (self) self->OnClickContinue();
        });
        return;
    }
    if (header->code != "200") {
        // The offer stays open: the player may still watch the video or give up.
        Tips::Notice(data.Error, Tips::Term("Continue"));
        return;
    }
    UserData& user = UserData::GetInstance();
    // The local amount drops only after the server's "200": 100 becomes 70. A failed or refused
    // request leaves it unchanged.
    user.SetCash(user.GetCash() - kPrice, true);
    // Must precede Close, since OnDidExit reads the flag to choose between continuing and
    // declining.
    willContinue = true;
    if (ui) ui->Close(side_.window, true, false);
    Statistics::GA_DesignEvent("single_arrow2_cash");
}

// The video plays now and the arrows follow only a finished one: granting them first would pay for a video
// the player may skip or the ad network may fail to show. Until the outcome the offer stays open.
void MoreArrowWindow::OnClickVideo() {
    // The tag is set before the video starts because OnVideoOver uses it to tell this offer's
    // outcome from that of another window's video.
    SDKManager::videoPos = side_.videoTag;
    AnalyticsSink::Instance().DesignEvent(side_.adChannel);
    HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonClick", side_.adChannel);
    SDKManager::ShowRewardVideo(SingleGame::kRewardedPlacement);
}

void MoreArrowWindow::OnVideoOver(const funmsg::Payload& data) {
    // An outcome belonging to another window is left alone, tag included, so that its owner can
    // still recognise it.
    if (SDKManager::videoPos != side_.videoTag) return;
    const bool* finished = PayloadAs<bool>(data);
    if (!finished) return;
    SDKManager::videoPos.clear();  // one outcome per video
    if (!*finished) return;
    HttpNetWork::GetInstance()->SendAdsUpload("VideoReward", side_.adChannel);
    willContinue = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(side_.window, true, false);
}

void MoreArrowWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (MoreArrowWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_VideoOver, &MoreArrowWindow::OnVideoOver},
        {MessageDefine::Msg_VideoStateChange, &MoreArrowWindow::OnVideoStateChange},
    };
    Bus().Listen(on, this, table);
}

void MoreArrowWindow::OnClickGiveup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The winning side also closes the game window; on the losing side it is not closed here.
    if (!side_.lose) ui->Close(UIWindowName::SingleGame, false, true);
    ui->Close(side_.window, true, false);
}

void MoreArrowWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (willContinue) {
        // The arrows are added before the message, so the game already has them when it resumes.
        SingleGameConfig::GetInstance().AddHit(kArrows);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ContinueGame);
        return;
    }
    Decline();
}

// The level's end after all: reported once, with the stars of the final result.
void MoreArrowWindow::Decline() {
    // Level 12 is reported as "level_12".
    const std::string level = "level_" + std::to_string(SingleGameConfig::config.levelId);
    UIManager* ui = UIManager::Instance();
    if (side_.lose) {
        SingleGame::Upload();
        if (ui) ui->Show(UIWindowName::SingleLose);
        Statistics::GA_ProgressionEvent("fail", level);
        return;
    }
    // The result is calculated before the upload, so that what is sent and shown rests on the
    // final stars. The losing branch skips this step.
    SingleGameConfig::GetInstance().CalResult();
    SingleGame::Upload();
    if (ui) ui->Show(UIWindowName::SingleWin);
    Statistics::GA_ProgressionEvent("complete", level);
}

}  // namespace game
