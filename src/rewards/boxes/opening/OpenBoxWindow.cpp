#include "src/rewards/boxes/opening/OpenBoxWindow.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr float kPromptLow = 0.9f;
constexpr float kPromptHigh = 1.1f;
constexpr float kPromptSeconds = 1;

engine::GameObject* Make(const char* path, engine::GameObject* parent) {
    return ResourcesManager::InstantiateSync(path, parent, "OpenBoxWindow");
}

using OpenBoxLooks::Restart;

}  // namespace

OpenBoxWindow::OpenBoxWindow() {
    BindOperation("EnterEvent", [this](const std::string&) { EnterEvent(); });
}

std::string OpenBoxWindow::ClosedSprite(BoxLevel level) { return OpenBoxLooks::ClosedSprite(level); }

std::string OpenBoxWindow::OpenSprite(BoxLevel level) { return OpenBoxLooks::OpenSprite(level); }

void OpenBoxWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    if (auto* clips = root.GetComponent<engine::Animator>()) {
        animator = clips;
        AnimType = UIWindowAnimationType::Animator;
    }
    parts_.Bind(root);
    BindButton("bgTrigger", [this] { OnClickBox(); });
    BindButton("shadow", [this] { OnClickBox(); });
    BindButton("Ok", [this] { OnClickOK(); });
    OpenBoxParts::SetTouches(*GetGameObject(), false);
}

// The inputs were set by the opener's show callback, before this first frame.
void OpenBoxWindow::Start() {
    BaseWindow::Start();
    BuildQueue();
}

void OpenBoxWindow::BuildQueue() {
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
        pulse_ = engine::Tweens::LocalScale(prompt->GetTransform(), kPromptHigh, kPromptSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
}

void OpenBoxWindow::EnterEvent() {
    SetShown(parts_.openTxt, true);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT,
                                            MicData{OpenBoxLooks::LandingSound(box), false});
}

void OpenBoxWindow::OnDidEnter() {
    SetInteractable(true);
    if (engine::Animator* anim = parts_.boxAnim.Get()) anim->Play("BoxWaitingJump", 0, 0);
    OpenBoxParts::SetTouches(*GetGameObject(), true);
}

void OpenBoxWindow::CancelPending() {
    if (pending_.Valid()) StopRoutine(pending_);
    pending_ = {};
}

void OpenBoxWindow::OnClickBox() {
    if (!allOver_) {
        SetShown(parts_.openTxt, false);
        CancelPending();
        Send(MessageDefine::Msg_CardFlyAway);
        if (engine::GameObject* shadow = parts_.shadow ? parts_.shadow.Get()->GetGameObject() : nullptr)
            if (auto* sound = shadow->GetComponent<engine::AudioSource>(); sound && SoundManager::EffectsOn())
                sound->Play();
        ShowNext();
        return;
    }
    if (isShowing_) return;
    isShowing_ = true;
    Send(MessageDefine::Msg_CardFlyAway);
    CancelPending();
    StartFinalLayout();
}

void OpenBoxWindow::ShowNext() {
    engine::AudioSource* sound = parts_.boxSound.Get();
    if (sound && SoundManager::EffectsOn()) sound->Play();
    SetShown(parts_.openTxt, false);
    if (engine::Animator* anim = parts_.boxAnim.Get()) anim->Play("boxjump_anim", 0, 0);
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
    if (engine::Text* num = parts_.cardNum.Get()) num->SetText(std::to_string(datas_.size()));
    if (datas_.empty()) {
        allOver_ = true;
        SetShown(parts_.cardNumObj, false);
    }

    const bool coin = currentData_.id == RewardData::kCoin;
    const bool cash = currentData_.id == RewardData::kCash;
    if (engine::GameObject* panel = Make(coin   ? OpenBoxLooks::kCoinPanel
                                         : cash ? OpenBoxLooks::kCashPanel
                                                : OpenBoxLooks::kEquipPanel,
                                         parts_.showRoot.Get())) {
        if (auto* big = panel->GetComponent<OpenBoxPanel>()) big->data = currentData_;
        panel->SetActive(true);
        currentShowObj_ = panel;
    }
    if (engine::GameObject* card = Make(coin ? OpenBoxLooks::kCoinCard : cash ? OpenBoxLooks::kCashCard : OpenBoxLooks::kEquipCard, parts_.cardRoot.Get())) {
        if (auto* small = card->GetComponent<OpenBoxCard>()) small->data = currentData_;
        card->SetActive(false);
        cards_.emplace_back(card);
        if (engine::GameObject* pos = Make(OpenBoxLooks::kCardPos, parts_.cardRoot.Get())) posTemp_.emplace_back(pos);
    }
    pending_ = StartRoutine(AutoAdvance());
}

engine::Routine OpenBoxWindow::AutoAdvance() {
    co_await engine::WaitSeconds(kCardSeconds);
    Send(MessageDefine::Msg_CardFlyAway);
    if (allOver_) {
        isShowing_ = true;
        StartFinalLayout();
    } else {
        ShowNext();
    }
}

void OpenBoxWindow::StartFinalLayout() { pending_ = StartRoutine(FinalLayout()); }

engine::Routine OpenBoxWindow::FinalLayout() {
    co_await parts_.LayOut(*this, totalReward_ >= 4 ? kAddPos : 0, cards_, posTemp_);
    co_await engine::WaitSeconds(kOkDelay);
    SetShown(parts_.ok, true);
    okShown_ = true;
}

void OpenBoxWindow::OnBack() {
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
