/*
 * Turns a granted reward into a queue and reveals it one entry at a time. BuildQueue fills datas_,
 * each ShowNext takes the front entry, and AutoAdvance moves on when no tap comes. A tap and the
 * timer lead to the same two ends, ShowNext while allOver_ is false and FinalLayout once it is
 * true, and pending_ holds the routine that a tap has to cancel first.
 */
#include "src/rewards/boxes/opening/OpenBoxWindow.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

constexpr float kPromptLow = 0.9f;
constexpr float kPromptHigh = 1.1f;
constexpr float kPromptSeconds = 1;

using OpenBoxLooks::Restart;

}  // namespace

OpenBoxWindow::OpenBoxWindow() : BoxRevealWindow(BoxLevel::Green, "OpenBoxWindow") {}

std::string OpenBoxWindow::ClosedSprite(BoxLevel level) { return OpenBoxLooks::ClosedSprite(level); }

std::string OpenBoxWindow::OpenSprite(BoxLevel level) { return OpenBoxLooks::OpenSprite(level); }

// The inputs were set by the opener's show callback, before this first frame.
void OpenBoxWindow::Start() {
    BaseWindow::Start();
    BuildQueue();
}

void OpenBoxWindow::BuildQueue() {
    // Zero amounts and cards without a positive count get no entry and are not counted. With 500
    // coins, no cash and cards of counts 2, 0 and 1, the queue holds three entries and
    // totalReward_ is 3.
    if (rewardData.coin > 0) {
        ++totalReward_;
        datas_.push_back({RewardData::kCoin, rewardData.coin, false});
    }
    if (rewardData.cash > 0) {
        ++totalReward_;
        datas_.push_back({RewardData::kCash, rewardData.cash, false});
    }
    for (const OpenBoxOneCard& card : rewardData.cards) {
        if (card.count <= 0) continue;
        ++totalReward_;
        datas_.push_back(card);
    }
    // Nothing to reveal: the first tap goes straight to the final layout.
    allOver_ = datas_.empty();
    parts_.ShowClosed(box);
    if (engine::Text* num = parts_.cardNum.Get()) num->SetText(std::to_string(totalReward_));
}

// The scripted entry, for a layout without the "enter" clip.
engine::Routine OpenBoxWindow::EnterAnimatoion() {
    if (engine::GameObject* prompt = parts_.openTxt.Get()) {
        prompt->SetActive(true);
        prompt->GetTransform().SetLocalScale({kPromptLow, kPromptLow, 1});
        // The prompt starts at 0.9 and swings evenly to 1.1 and back, one second each way, without
        // end.
        pulse_ = engine::Tweens::LocalScale(prompt->GetTransform(), kPromptHigh, kPromptSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
}

void OpenBoxWindow::OnDidEnter() { WaitForTap(); }

void OpenBoxWindow::OnClickBox() {
    if (!allOver_) {
        SetShown(parts_.openTxt, false);
        // Stops the waiting AutoAdvance; left running, it would reveal a further card soon after
        // this one.
        CancelPending();
        // Sent before ShowNext brings up the next panel, which would otherwise hear it too and fly
        // off at once.
        Send(MessageDefine::Msg_CardFlyAway);
        PlaySound(parts_.tapSound);
        ShowNext();
        return;
    }
    // Further taps during the final layout end here, so the layout is started once.
    if (isShowing_) return;
    isShowing_ = true;
    Send(MessageDefine::Msg_CardFlyAway);
    CancelPending();
    StartFinalLayout();
}

void OpenBoxWindow::ShowNext() {
    PlaySound(parts_.boxSound);
    SetShown(parts_.openTxt, false);
    if (engine::Animator* anim = parts_.boxAnim.Get()) anim->Play("boxjump_anim", 0, 0);
    // The first reveal opens the box: its picture changes and the counter appears. Later reveals
    // replay the smoke and just the first child of the opening effect.
    if (firstTouch_) {
        firstTouch_ = false;
        if (engine::Image* image = parts_.boxImg.Get()) image->SetSprite(OpenSprite(box));
        Restart(parts_.parOpen.Get());
        SetShown(parts_.bg, true);
        SetShown(parts_.cardNumObj, true);
    } else {
        Restart(parts_.parSmoke.Get());
        if (engine::ParticleSystem* open = parts_.parOpen.Get()) {
            engine::GameObject* first = open->GetGameObject()->Child(0);
            Restart(first ? first->GetComponent<engine::ParticleSystem>() : nullptr);
        }
    }

    currentData_ = datas_.front();
    datas_.pop_front();
    // Shows what is left after this card. Three entries give 2, then 1, and the counter is hidden
    // with the last.
    if (engine::Text* num = parts_.cardNum.Get()) num->SetText(std::to_string(datas_.size()));
    if (datas_.empty()) {
        allOver_ = true;
        SetShown(parts_.cardNumObj, false);
    }

    ShowPanel();
    // The small card is made along with the large panel and kept in reveal order for FinalLayout.
    if (engine::GameObject* card = AddSummaryCard()) cards_.emplace_back(card);
    pending_ = StartRoutine(AutoAdvance());
}

engine::Routine OpenBoxWindow::AutoAdvance() {
    co_await engine::WaitSeconds(kCardSeconds);
    Send(MessageDefine::Msg_CardFlyAway);
    // allOver_ was set when the last card came up, so that card still gets its full 4 s before the
    // layout begins. isShowing_ is set here as in OnClickBox, to shut out a tap during the layout.
    if (allOver_) {
        isShowing_ = true;
        StartFinalLayout();
    } else {
        ShowNext();
    }
}

void OpenBoxWindow::StartFinalLayout() { pending_ = StartRoutine(FinalLayout()); }

engine::Routine OpenBoxWindow::FinalLayout() {
    // From four rewards on, the layout gets the extra offset kAddPos; with three or fewer it gets
    // 0.
    co_await parts_.LayOut(*this, totalReward_ >= 4 ? kAddPos : 0, cards_, posTemp_);
    co_await engine::WaitSeconds(kOkDelay);
    SetShown(parts_.ok, true);
    okShown_ = true;
}

void OpenBoxWindow::OnBack() {
    // Back acts as a tap until the final layout starts. After that it does nothing until OK is
    // shown and the window is interactable, and then it presses OK.
    if (!isShowing_) {
        OnClickBox();
    } else if (okShown_ && Interactable()) {
        OnClickOK();
    }
}

void OpenBoxWindow::OnDidExit() {
    BoxRevealWindow::OnDidExit();
    if (box == BoxLevel::ReturnGift) Send(MessageDefine::Msg_ReturnGiftWindowClose);
}

}  // namespace game
