/*
 * Reveals an applied reward one item at a time and then lays all its cards out together. Start
 * turns the reward into a queue; each tap on the box, or a timer when nobody taps, draws the next
 * entry through ShowNext. Once the queue is empty, the next tap or timer starts FinalLayout, which
 * ends by showing the OK button. Three flags carry the state: allOver_ (nothing left to draw),
 * isShowing_ (final layout begun) and okShown_ (OK may close). pending_ holds the one routine that
 * is waiting or running, and a new step has to replace it.
 */
#include "src/rewards/boxes/OpenBoxWindow.h"

#include <functional>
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
#include "src/rewards/RewardCardSlots.h"
#include "src/rewards/RewardData.h"
#include "src/rewards/boxes/OpenBoxCard.h"
#include "src/rewards/boxes/OpenBoxPanel.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/MicData.h"
#include "src/shell/ResourcesManager.h"
#include "src/shell/SoundManager.h"
#include "src/shell/UIManager.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kPromptLow = 0.9f;
constexpr float kPromptHigh = 1.1f;
constexpr float kPromptSeconds = 1;
// Compared with BoxLevel as an integer; it decides both the light and the landing sound.
constexpr int kHighFrameFrom = 7;  // Diamond and up

void SetShown(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Send(const char* message) { UnsafeMsgCenter::Instance().RunListener(message); }

void Music(const char* path) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{path, true});
}

engine::GameObject* Make(const char* path, engine::GameObject* parent) {
    return ResourcesManager::InstantiateSync(path, parent, "OpenBoxWindow");
}

void Restart(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->GetGameObject()->SetActive(true);
    particles->Play();
}

}  // namespace

OpenBoxWindow::OpenBoxWindow() {
    _windowLayer = UIWindowLayer::Pop;
    // Registers EnterEvent under its name, so the string has to stay as its caller spells it.
    BindOperation("EnterEvent", [this](const std::string&) { EnterEvent(); });
}

// The level's number is part of the path: level 7 gives "chest/box_7" and, once opened,
// "chest/box_open_7". Renumbering BoxLevel would change which pictures load.
std::string OpenBoxWindow::ClosedSprite(BoxLevel level) {
    return "chest/box_" + std::to_string(static_cast<int>(level));
}

std::string OpenBoxWindow::OpenSprite(BoxLevel level) {
    return "chest/box_open_" + std::to_string(static_cast<int>(level));
}

void OpenBoxWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    // An Animator on the root selects the clip entrance; without one AnimType keeps its earlier
    // value.
    if (auto* clips = root.GetComponent<engine::Animator>()) {
        animator = clips;
        AnimType = UIWindowAnimationType::Animator;
    }
    openTxt_ = TemplateChild(root, "openTxt");
    boxImg_ = Part<engine::Image>(root, "shadow/boxImg");
    boxAnim_ = Part<engine::Animator>(root, "shadow/boxImg");
    boxSound_ = Part<engine::AudioSource>(root, "shadow/boxImg");
    bg_ = TemplateChild(root, "Bg");
    cardNumObj_ = TemplateChild(root, "cardNumObj");
    cardNum_ = Part<engine::Text>(root, "cardNumObj/cardNum");
    parOpen_ = Part<engine::ParticleSystem>(root, "parOpen");
    parSmoke_ = Part<engine::ParticleSystem>(root, "parSmoke");
    lowLight_ = TemplateChild(root, "lowLight");
    highLight_ = TemplateChild(root, "highLight");
    shadow_ = Part<engine::RectTransform>(root, "shadow");
    getTxt_ = Part<engine::RectTransform>(root, "Gettxt");
    ok_ = TemplateChild(root, "Ok");
    showRoot_ = TemplateChild(root, "showRoot");
    cardRoot_ = TemplateChild(root, "cardRoot");
    BindButton("bgTrigger", [this] { OnClickBox(); });
    BindButton("shadow", [this] { OnClickBox(); });
    BindButton("Ok", [this] { OnClickOK(); });
    // The box takes no taps until OnDidEnter, so touching it during the entrance draws nothing.
    SetTouches(false);
}

// The inputs were set by the opener's show callback, before this first frame.
void OpenBoxWindow::Start() {
    BaseWindow::Start();
    BuildQueue();
}

// Queue order is reveal order: coins, cash, then cards as received. With 50 coins, no cash and
// cards of counts 2, 0 and 1, three entries are queued and the counter starts at 3. totalReward_
// keeps that full number for the final layout, while datas_ shrinks with each draw.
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
    if (engine::Image* image = boxImg_.Get()) image->SetSprite(ClosedSprite(box));
    if (engine::Text* num = cardNum_.Get()) num->SetText(std::to_string(totalReward_));
    const bool high = static_cast<int>(box) >= kHighFrameFrom;
    SetShown(highLight_, high);
    SetShown(lowLight_, !high);
}

void OpenBoxWindow::RegisterWindowEvent() {
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_HomeShowPage,
                                         funmsg::Bind(this, &OpenBoxWindow::OnHomeShowPage));
}

void OpenBoxWindow::RemoveWindowEvent() {
    // Object and method have to be the same pair as in the registration above.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_HomeShowPage,
                                       funmsg::Bind(this, &OpenBoxWindow::OnHomeShowPage));
}

void OpenBoxWindow::SetTouches(bool on) {
    // Both parts lead to OnClickBox, so they are switched together.
    for (const char* path : {"bgTrigger", "shadow"}) {
        if (engine::GameObject* part = GetGameObject()->FindChild(path))
            if (auto* button = part->GetComponent<engine::Button>()) button->SetInteractable(on);
    }
}

void OpenBoxWindow::OnEnter() {
    SetInteractable(false);
    Music("cardpack_ui");
}

// The scripted entry, for a layout without the "enter" clip.
engine::Routine OpenBoxWindow::EnterAnimatoion() {
    if (engine::GameObject* prompt = openTxt_.Get()) {
        prompt->SetActive(true);
        // Starting at 0.9 makes the endless swing run between 0.9 and 1.1, one second each way.
        prompt->GetTransform().SetLocalScale({kPromptLow, kPromptLow, 1});
        pulse_ = engine::Tweens::LocalScale(prompt->GetTransform(), kPromptHigh, kPromptSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    }
    co_await FadeWindow(1, kFadeSeconds, 0.0f);
}

void OpenBoxWindow::EnterEvent() {
    SetShown(openTxt_, true);
    const int level = static_cast<int>(box);
    // Red is tested before the number, so it keeps its own sound whatever its level; the others
    // change sound at level 7.
    const char* sound = box == BoxLevel::Red     ? "box_down_high"
                        : level < kHighFrameFrom ? "box_out"
                                                 : "box_down_super";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{sound, false});
}

void OpenBoxWindow::OnDidEnter() {
    SetInteractable(true);
    if (engine::Animator* anim = boxAnim_.Get()) anim->Play("BoxWaitingJump", 0, 0);
    SetTouches(true);
}

// Stops the timer for the next reward or the final layout, whichever pending_ holds. Clearing the
// handle makes a second call do nothing.
void OpenBoxWindow::CancelPending() {
    if (pending_.Valid()) StopRoutine(pending_);
    pending_ = {};
}

void OpenBoxWindow::OnClickBox() {
    if (!allOver_) {
        SetShown(openTxt_, false);
        // The running timer has to stop before ShowNext starts another, or the old one would fire
        // too and draw an extra reward.
        CancelPending();
        // Sent before the next panel is made, so it is meant for the one now on screen.
        Send(MessageDefine::Msg_CardFlyAway);
        if (engine::GameObject* shadow = shadow_ ? shadow_.Get()->GetGameObject() : nullptr)
            if (auto* sound = shadow->GetComponent<engine::AudioSource>(); sound && SoundManager::EffectsOn())
                sound->Play();
        ShowNext();
        return;
    }
    // This test comes before CancelPending because pending_ may by now be the final layout, which
    // a further tap must not stop.
    if (isShowing_) return;
    isShowing_ = true;
    Send(MessageDefine::Msg_CardFlyAway);
    CancelPending();
    StartFinalLayout();
}

// Draws one reward from the queue, shows it large, keeps a small card for the end and starts the
// timer anew. The queue must not be empty; both callers check allOver_ first.
void OpenBoxWindow::ShowNext() {
    engine::AudioSource* sound = boxSound_.Get();
    if (sound && SoundManager::EffectsOn()) sound->Play();
    SetShown(openTxt_, false);
    if (engine::Animator* anim = boxAnim_.Get()) anim->Play("boxjump_anim", 0, 0);
    // The first draw opens the box and brings up the counter; later ones replay the smoke and the
    // first child of the opening effect.
    if (firstTouch_) {
        firstTouch_ = false;
        if (engine::Image* image = boxImg_.Get()) image->SetSprite(OpenSprite(box));
        Restart(parOpen_.Get());
        SetShown(bg_, true);
        SetShown(cardNumObj_, true);
    } else {
        Restart(parSmoke_.Get());
        if (engine::ParticleSystem* open = parOpen_.Get()) {
            engine::GameObject* first = open->GetGameObject()->Child(0);
            Restart(first ? first->GetComponent<engine::ParticleSystem>() : nullptr);
        }
    }

    currentData_ = datas_.front();
    datas_.pop_front();
    // Counts what is left: with three rewards it reads 2 after the first draw. At zero the counter
    // is hidden and allOver_ sends the next tap or timer to the final layout.
    if (engine::Text* num = cardNum_.Get()) num->SetText(std::to_string(datas_.size()));
    if (datas_.empty()) {
        allOver_ = true;
        SetShown(cardNumObj_, false);
    }

    const bool coin = currentData_.id == RewardData::kCoin;
    const bool cash = currentData_.id == RewardData::kCash;
    if (engine::GameObject* panel = Make(coin   ? kCoinPanel
                                         : cash ? kCashPanel
                                                : kEquipPanel,
                                         showRoot_.Get())) {
        // The data goes in before the panel is activated, so it is there when the panel appears.
        if (auto* big = panel->GetComponent<OpenBoxPanel>()) big->data = currentData_;
        panel->SetActive(true);
        currentShowObj_ = panel;
    }
    if (engine::GameObject* card = Make(coin ? kCoinCard : cash ? kCashCard : kEquipCard, cardRoot_.Get())) {
        if (auto* small = card->GetComponent<OpenBoxCard>()) small->data = currentData_;
        // The small card stays inactive until FinalLayout hands it to ShowCardsInSlots. Card and
        // slot are added one after the other, so when both were made, equal indexes belong to the
        // same reward.
        card->SetActive(false);
        cards_.emplace_back(card);
        if (engine::GameObject* pos = Make(kCardPos, cardRoot_.Get())) posTemp_.emplace_back(pos);
    }
    pending_ = StartRoutine(AutoAdvance());
}

// Does for an untouched window what a tap does. It needs no CancelPending: this routine is the
// pending one and is about to end, and ShowNext or StartFinalLayout stores its successor in
// pending_.
engine::Routine OpenBoxWindow::AutoAdvance() {
    co_await engine::WaitSeconds(kCardSeconds);
    Send(MessageDefine::Msg_CardFlyAway);
    if (allOver_) {
        // Set here as in OnClickBox, so a tap from now on cannot start the layout a second time.
        isShowing_ = true;
        StartFinalLayout();
    } else {
        ShowNext();
    }
}

void OpenBoxWindow::StartFinalLayout() { pending_ = StartRoutine(FinalLayout()); }

// Plays a named clip once, where ShowNext plays the source's own clip. Without a source, a
// SoundManager or effects switched on it stays silent.
void OpenBoxWindow::PlayBoxSound(const char* clip) {
    engine::AudioSource* source = boxSound_.Get();
    SoundManager* sounds = SoundManager::Existing();
    if (source && sounds && SoundManager::EffectsOn()) source->PlayOneShot(sounds->GetAudioClip(clip));
}

engine::Routine OpenBoxWindow::FinalLayout() {
    SetShown(bg_, false);
    PlayBoxSound("box_move_up");
    // Four or more rewards shift the box and the title by kAddPos; with three or fewer they go to
    // the plain targets.
    const float raise = totalReward_ >= 4 ? kAddPos : 0;
    // Owned by the window: the title still hidden moves too.
    for (const auto& target : {std::pair{shadow_.Get(), kShadowPos3}, std::pair{getTxt_.Get(), kGetPos3}}) {
        engine::RectTransform* rect = target.first;
        if (!rect) continue;
        // Only y is driven; x is read again at each step and written back unchanged.
        std::function<float()> get = [rect] { return rect->AnchoredPosition().y; };
        std::function<void(const float&)> set = [rect](const float& v) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
        };
        engine::Tweens::To<float>(*this, get, set, target.second + raise, kMoveSeconds)
            .SetEase(engine::Ease::Linear);
    }
    // As long as the two moves, so the title appears when they end.
    co_await engine::WaitSeconds(kMoveSeconds);
    if (engine::RectTransform* title = getTxt_.Get()) title->GetGameObject()->SetActive(true);
    co_await ShowCardsInSlots(cards_, posTemp_, kCardStep);
    co_await engine::WaitSeconds(kOkDelay);
    SetShown(ok_, true);
    // Set last, since OnBack takes it as leave to close the window.
    okShown_ = true;
}

void OpenBoxWindow::OnClickOK() {
    // Input goes off before the close is asked for, so OnBack, which tests Interactable(), does
    // not ask again.
    SetInteractable(false);
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::OpenBox, true, true);
}

// Back counts as a tap on the box until the final layout begins, is ignored while that runs, and
// counts as OK once the button is shown and the window takes input.
void OpenBoxWindow::OnBack() {
    if (!isShowing_) {
        OnClickBox();
    } else if (okShown_ && Interactable()) {
        OnClickOK();
    }
}

void OpenBoxWindow::OnHomeShowPage(const funmsg::Payload&) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::OpenBox, false, true);
}

void OpenBoxWindow::OnPause() { SetInteractable(false); }
void OpenBoxWindow::OnResume() { SetInteractable(true); }
void OpenBoxWindow::OnExit() { SetInteractable(false); }

engine::Routine OpenBoxWindow::ExitAnimatoion() { co_await FadeWindow(0, kFadeSeconds); }

// Brings back the lobby music that OnEnter replaced. The closing message goes out only for a
// ReturnGift box, after the base class has done its own step.
void OpenBoxWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    Music("lobby_bgm");
    if (box == BoxLevel::ReturnGift) Send(MessageDefine::Msg_ReturnGiftWindowClose);
}

}  // namespace game
