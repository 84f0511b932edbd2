/*
 * Shows one received item as a card that turns into view, plays its effects and closes on a click
 * or after a delay. OnEnter fills the card from `reward`, EnterAnimatoion turns it, and OnDidEnter
 * starts the timer and opens the window to clicks. Both ways of closing go through Close, and
 * OnDidExit then tells listeners that the display is over.
 */
#include "src/rewards/gifts/GetItemWindow.h"

#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr int kStartedEffects = 2;
const engine::Vector3 kTurnFrom{0, -90, 0};

}  // namespace

GetItemWindow::GetItemWindow() { _windowLayer = UIWindowLayer::Pop; }

void GetItemWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    rotateBg_ = Part<engine::RectTransform>(root, "rotateBg");
    bg_ = Part<engine::Image>(root, "rotateBg/bg");
    icon_ = Part<engine::Image>(root, "rotateBg/bg/icon");
    nameTxt_ = Part<engine::Text>(root, "nameTxt");
    numTxt_ = Part<engine::Text>(root, "numTxt");
    effect_ = TemplateChild(root, "effect");
    BindButton("clickBg", [this] { OnClickBg(); });
}

void GetItemWindow::OnEnter() {
    // Both flags are reset on each entry, so a window shown again does not keep the click of its
    // last showing.
    enterOver_ = false;
    clickBg_ = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kEnterSound, false});
    GatedWindow::OnEnter();
    // Hidden until OnDidEnter, so the effects do not show while the card is still turning.
    if (engine::GameObject* effect = effect_.Get()) effect->SetActive(false);
    const int key = ItemCategoryId(reward.item_id);
    if (engine::Image* icon = icon_.Get()) icon->SetSprite("icon/" + std::to_string(key));
    // The category can be null; the name is then blank, and the frame lookup below receives the
    // null as well.
    const Category* category = FindItemCategory(reward.item_id, "GetItemWindow");
    if (engine::Text* name = nameTxt_.Get())
        name->SetText(category ? engine::LocalizationTable::Instance().Translate(category->name) : "");
    if (engine::Text* num = numTxt_.Get()) num->SetText("x" + std::to_string(reward.count));
    if (engine::Image* bg = bg_.Get()) bg->SetSprite(frames.For(category));
}

engine::Routine GetItemWindow::EnterAnimatoion() {
    engine::RectTransform* turn = rotateBg_.Get();
    if (!turn) co_return;
    // The card starts edge-on at -90 degrees about y and turns to 0 at an even rate, passing -45
    // at half of kTurnSeconds.
    turn->GetTransform().SetLocalEulerAngles(kTurnFrom);
    const engine::TweenHandle tween =
        engine::Tweens::LocalRotate(turn->GetTransform(), {0, 0, 0}, kTurnSeconds)
            .SetEase(engine::Ease::Linear);
    co_await engine::WaitForTween(tween);
}

void GetItemWindow::OnDidEnter() {
    GatedWindow::OnDidEnter();
    // The delay counts from the end of the entrance, not from opening. Timer and flag are set
    // before the effect lookup, so a layout without that part still closes.
    StartRoutine(CloseTimer());
    enterOver_ = true;
    engine::GameObject* effect = effect_.Get();
    if (!effect) return;
    effect->SetActive(true);
    // Starts the particle systems on children 0 and 1; a missing child or one without particles is
    // skipped.
    for (size_t i = 0; i < kStartedEffects; ++i) {
        engine::GameObject* child = effect->Child(i);
        if (auto* particles = child ? child->GetComponent<engine::ParticleSystem>() : nullptr)
            particles->Play();
    }
}

// Runs paused under another pop-up too: the pop-up closes itself on time either way.
engine::Routine GetItemWindow::CloseTimer() {
    co_await engine::WaitSeconds(limite);
    if (!clickBg_) Close();
}

void GetItemWindow::OnClickBg() {
    // Clicks during the entrance are ignored, and after the first accepted click further ones do
    // nothing.
    if (!enterOver_ || clickBg_) return;
    clickBg_ = true;
    // Stops CloseTimer, so the window is not closed a second time when the delay runs out.
    StopAllRoutines();
    Close();
}

void GetItemWindow::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::GetItem, true, false);
}

// There is no closing animation; the exit takes a single frame.
engine::Routine GetItemWindow::ExitAnimatoion() { co_await engine::NextFrame(); }

void GetItemWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);
    engine::Log::Info("GET ITEM OVER");
}

}  // namespace game
