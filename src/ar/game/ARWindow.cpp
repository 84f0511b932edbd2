/*
 * Shows the single-player AR screens and keeps the round's clock. The first plane found reveals
 * the start button; play, result and replay then switch panels while messages tell ARGame to
 * start, end or retry. The time and score live in ARGameConfig: this window counts the time down,
 * while ARGame's Init sets it back to 60 for each round. Crosshair and score badge react to
 * messages from the game. Looping tweens, subscriptions and waiting routines have to be stopped
 * when the window goes.
 */
#include "src/ar/game/ARWindow.h"

#include <cmath>

#include "engine/anim/Ease.h"
#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArCrosshair.h"
#include "src/ar/game/ArModeSwitch.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// A missing part is logged by its path and comes back null, so one gap in the layout does not stop
// the rest of the setup.
engine::GameObject* FindPart(engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.FindChild(path);
    if (!found) engine::Log::Error(std::string("ARWindow: the layout has no part \"") + path + "\"");
    return found;
}

}  // namespace

void ARWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    readyPanel = FindPart(root, "readyPanel");
    gamePanel = FindPart(root, "gamePanel");
    resultPanel = FindPart(root, "resultPanel");
    btnClose = FindPart(root, "btnClose");
    btnStart = FindPart(root, "btnStart");
    tipsFrame = FindPart(root, "tipsFrame");
    guideObj = FindPart(root, "readyPanel/guideObj");
    guidePhone = Part<engine::RectTransform>(root, "readyPanel/guideObj/guidePhone");
    // One object gives two handles: the rect to place the crosshair and the animation to play on
    // it. The score badge is split the same way into image and rect.
    zhunxing = Part<engine::RectTransform>(root, "zhunxing");
    zhunxingAnim = Part<engine::SkeletalAnimation2D>(root, "zhunxing");
    tips = Part<engine::Text>(root, "tipsFrame/tips");
    timeTxt = Part<engine::Text>(root, "gamePanel/timeTxt");
    scoreTxt = Part<engine::Text>(root, "gamePanel/scoreTxt");
    scoreImg = Part<engine::Image>(root, "gamePanel/scoreImg");
    scoreRect = Part<engine::RectTransform>(root, "gamePanel/scoreImg");
    resultScoreTxt = Part<engine::Text>(root, "resultPanel/resultScoreTxt");
    // The buttons belong to this window's own layout, so a bare `this` serves here, whereas
    // callbacks kept outside the window take a handle.
    BindButton("btnStart", [this] { OnClickPlay(); });
    BindButton("resultPanel/btnReplay", [this] { OnClickRePlay(); });
    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("resultPanel/btnBack", [this] { OnClickBack(); });
}

void ARWindow::Start() {
    BaseWindow::Start();
    SetPartText(tips, Term("AR_MENU_DES"));
}

// ---- Life cycle.

void ARWindow::Listen(bool on) {
    // The same rows serve for adding and removing, so a message added here is also removed.
    static const std::pair<const char*, void (ARWindow::*)(const funmsg::Payload&)> rows[] = {
        {MessageDefine::Msg_AimPos, &ARWindow::OnAimPos},
        {MessageDefine::Msg_DisableAim, &ARWindow::OnDisableAim},
        {MessageDefine::Msg_ShowScoreAnim, &ARWindow::ShowScore},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void ARWindow::RegisterWindowEvent() {
    Listen(true);
    engine::Handle<ARWindow> self(this);
    anchorSubscription_ = ArSessionService::Instance().SubscribePlaneAdded([self](const ArPose& pose) {
        if (ARWindow* window = self.Get()) window->AddAnchor(pose);
    });
}

void ARWindow::RemoveWindowEvent() {
    Listen(false);
    // Zero means not subscribed; setting it back below makes a repeated removal harmless.
    if (anchorSubscription_ != 0) ArSessionService::Instance().Unsubscribe(anchorSubscription_);
    anchorSubscription_ = 0;
}

void ARWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    if (ARGame::isSupport) {
        StartGuide();
        return;
    }
    engine::Handle<ARWindow> self(this);
    // Without support the guide never starts. isPlaying is still false before a round, so
    // OnClickClose leaves at once without asking.
    ArModeSwitch::Notice("AR_CANNOT_USE", [self] {
        if (ARWindow* window = self.Get()) window->OnClickClose();
    });
}

void ARWindow::OnExit() {
    FadeInOutWindow::OnExit();
    // The guide loops without end and both sequences move parts of this window, so neither may
    // outlive the visit.
    moveSeq.Kill();
    scoreSeq.Kill();
}

void ARWindow::OnBack() {
    // The back key takes the same path as the close button, including its question during a round.
    if (Interactable()) OnClickClose();
}

void ARWindow::StartGuide() {
    engine::RectTransform* phone = guidePhone.Get();
    if (!phone) return;
    // A second entry would otherwise leave two endless loops moving the same phone.
    moveSeq.Kill();
    auto move = [phone](float x, float seconds) {
        return engine::UiTweens::AnchorPos(*phone, {x, phone->AnchoredPosition().y}, seconds)
            .SetEase(engine::Ease::Linear);
    };
    moveSeq = engine::Tweens::Sequence();
    // Half a second to the left, one second across, half a second back: the double distance gets
    // double time, so the speed stays even from the centre. Each two-second round ends at 0, where
    // the next begins, so there is no jump.
    moveSeq.Append(move(-kGuideReach, 0.5f)).Append(move(kGuideReach, 1)).Append(move(0, 0.5f));
    moveSeq.SetLoops(-1);
    moveSeq.SetTarget(this);
}

void ARWindow::AddAnchor(const ArPose&) {
    // Sessions can go on finding planes during play; without this guard a later one would bring
    // the start button back over the game and hide the current tip.
    if (planeSeen_) return;
    planeSeen_ = true;
    moveSeq.Kill();
    SetShown(guideObj, false);
    SetShown(btnStart, true);
    SetShown(tipsFrame, false);
}

// ---- Play, clock and result.

void ARWindow::ShowTip(const char* term) {
    SetShown(tipsFrame, true);
    SetPartText(tips, Term(term));
    StartRoutine(HideTipLater());
}

engine::Routine ARWindow::HideTipLater() {
    co_await engine::WaitSeconds{kTipSeconds};
    SetShown(tipsFrame, false);
}

void ARWindow::OnClickPlay() {
    isPlaying = true;
    SetShown(btnStart, false);
    SetShown(readyPanel, false);
    SetShown(gamePanel, true);
    SetShown(resultPanel, false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ARStart);
    // A first text only; from the next Update the label follows TimeRemain.
    SetPartText(timeTxt, "60");
    SetPartText(scoreTxt, "0");
    startCounting = true;
    ShowTip("AR_GAME_DES");
}

void ARWindow::OnClickRePlay() {
    // GameOver hid this button, so a new round has to bring it back.
    SetShown(btnClose, true);
    SetShown(readyPanel, false);
    SetShown(gamePanel, true);
    SetShown(resultPanel, false);
    SetPartText(timeTxt, "60");
    SetPartText(scoreTxt, "0");
    isPlaying = true;
    startCounting = true;
    ShowTip("AR_GAME_DES");
    // ARGame answers with Init, which restores TimeRemain. The last round left it at 0, so without
    // that the next Update would end the new round immediately.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_Retry);
}

void ARWindow::Update() {
    if (!startCounting) return;
    ARGameConfig::TimeRemain -= engine::Time::DeltaTime();
    // Exactly 0 still counts as running; the round ends on the first frame below it.
    if (ARGameConfig::TimeRemain < 0) {
        isPlaying = false;
        startCounting = false;
        // Set before GameOver sends its message, so listeners already find the game marked as
        // over.
        ARGameConfig::isGameOver = true;
        // Removes the overshoot: a last step to -0.02 is kept as 0.
        ARGameConfig::TimeRemain = 0;
        GameOver();
    }
    // Rounding up shows 60 for 59.2 and 1 for 0.3, so 0 appears only when the time is used up.
    timeShow = static_cast<int>(std::ceil(ARGameConfig::TimeRemain));
    SetPartText(timeTxt, std::to_string(timeShow));
}

void ARWindow::GameOver() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GameOver);
    // From here closing no longer asks, as there is no round to lose.
    isPlaying = false;
    startCounting = false;
    SetShown(btnStart, false);
    SetShown(readyPanel, false);
    SetShown(gamePanel, false);
    SetShown(resultPanel, true);
    SetShown(tipsFrame, false);
    SetShown(btnClose, false);
    SetCrosshair(kOffScreen);
    StartRoutine(HideCrosshairLater());
    // TotalScore keeps the finished round's value until the next Init, so it can still be read
    // here.
    SetPartText(resultScoreTxt, std::to_string(ARGameConfig::TotalScore));
}

// A "Msg_AimPos" that arrives just after the end cannot leave the crosshair on the result.
engine::Routine ARWindow::HideCrosshairLater() {
    co_await engine::WaitSeconds{kLateAimSeconds};
    SetCrosshair(kOffScreen);
}

// ---- Score badge and crosshair.

void ARWindow::ShowScore(const funmsg::Payload& data) {
    const int32_t* score = PayloadAs<int32_t>(data);
    // The range also protects the sprite lookup below, where scores 1 to 3 become indexes 0 to 2.
    if (!score || *score < 1 || *score > 3) {
        engine::Log::Error("ARWindow: \"Msg_ShowScoreAnim\" came without a score of 1 to 3; no badge flies");
        return;
    }
    // The label shows the total, not the payload, so the sender must add the points before sending
    // the message.
    SetPartText(scoreTxt, std::to_string(ARGameConfig::TotalScore));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT,
                                            MicData{std::to_string(*score), false});
    // Two quick hits share one badge; an old sequence left alive would go on fading it, and its
    // completion would hide the new one.
    scoreSeq.Kill();
    engine::Image* badge = scoreImg.Get();
    engine::RectTransform* rect = scoreRect.Get();
    if (!badge || !rect) return;
    badge->SetSprite(scoreSps[static_cast<size_t>(*score - 1)]);
    badge->GetGameObject()->SetActive(true);
    rect->SetAnchoredPosition({0, kBadgeStartY});
    // Restores the opacity that the previous flight faded to 0.
    badge->SetColor(engine::Color::White());
    scoreSeq = engine::Tweens::Sequence();
    scoreSeq.Append(engine::UiTweens::AnchorPos(*rect, {0, kBadgeTopY}, kBadgeRiseSeconds));
    // Insert places the fade at a set time from the start, alongside the rise instead of after it.
    // The badge is hidden only when the later of the two has ended.
    scoreSeq.Insert(kBadgeFadeAt,
                    engine::UiTweens::Fade(*badge, 0, kBadgeFadeSeconds).SetEase(engine::Ease::Linear));
    engine::Handle<engine::Image> hide(badge);
    scoreSeq.OnComplete([hide] {
        if (engine::Image* b = hide.Get()) b->GetGameObject()->SetActive(false);
    });
    scoreSeq.SetTarget(this);
}

void ARWindow::SetCrosshair(engine::Vector2 position) { ArCrosshair::Place(zhunxing.Get(), position); }

void ARWindow::OnDisableAim(const funmsg::Payload&) { SetCrosshair(kOffScreen); }

void ARWindow::OnAimPos(const funmsg::Payload&) { ArCrosshair::Aim(zhunxing.Get(), zhunxingAnim.Get(), "arcamera"); }

// ---- Leaving.

void ARWindow::OnClickClose() {
    if (!isPlaying) {
        Exit();
        return;
    }
    engine::Handle<ARWindow> self(this);
    // Resume needs no action, hence the null callback. The answer may come after the window is
    // gone, so the exit goes through a handle.
    Tips::Double(Term("AR_GAME_STOP_BOX"), "Resume", "Exit", nullptr, [self] {
        if (ARWindow* window = self.Get()) window->Exit();
    });
}

void ARWindow::Exit() {
    // Ends the waiting tip and crosshair timers before the window is left.
    StopAllRoutines();
    // The callback captures nothing, so it does not depend on this window still existing when it
    // runs.
    ArModeSwitch::Leave(UIWindowName::AR, [] { ArModeSwitch::ShowHomeOnMatch(); });
}

}  // namespace game
