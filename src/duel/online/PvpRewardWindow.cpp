/*
 * Shows the box and prize of a finished match. OnEnter decides the winner once and stores it in
 * `selfWin`, which the entry animation later reads to choose the panel and whether the card drops
 * in. The full notice and the pack button share one switch, OfferPack: off on entering, set from
 * the box count during the entry, off on a click and on again by message.
 */
#include "src/duel/online/PvpRewardWindow.h"

#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"

namespace game {

using C = OneVsOneGameConfig;

void PvpRewardWindow::Awake() {
    PvpOutcomeWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    cardTrans = engine::Handle<engine::GameObject>(TemplateChild(root, "cardTrans"));
    fullObj = engine::Handle<engine::GameObject>(TemplateChild(root, "fullObj"));
    packBtn = engine::Handle<engine::GameObject>(TemplateChild(root, "packBtn"));
}

void PvpRewardWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (PvpRewardWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_EnableQuikOpen, &PvpRewardWindow::OnEnableQuickOpen},
    };
    // The same table serves both subscribing and unsubscribing, so a handler added to it is also
    // removed again.
    Bus().Listen(on, this, table);
}

// Returns a reference to one of the window's own strings, valid only while the window lives.
const std::string& PvpRewardWindow::CardOf(int quality) const {
    switch (quality) {
        case 1: return green;
        case 2: return blue;
        case 3: return yellow;
        default: return red;
    }
}

void PvpRewardWindow::OfferPack(bool on) {
    if (engine::GameObject* full = fullObj.Get()) full->SetActive(on);
    if (engine::GameObject* pack = packBtn.Get())
        if (auto* button = pack->GetComponent<engine::Button>()) button->SetInteractable(on);
}

void PvpRewardWindow::OnEnter() {
    PvpOutcomeWindow::OnEnter();
    // Must be set before ShowPrize below and before the entry animation, which both depend on it.
    // Equal set counts give false.
    selfWin = C::Player1WonSet > C::Player2WonSet;
    OfferPack(false);
    // Without reward data the quality passed is 0, which falls to the default card, red.
    if (engine::GameObject* card = cardTrans.Get())
        if (auto* image = TemplatePart<engine::Image>(*card, "card"))
            image->SetSprite(CardOf(C::rewardData ? C::rewardData->box_quality : 0));
    ShowPrize(selfWin);
}

engine::Routine PvpRewardWindow::EnterAnimatoion() {
    if (engine::RectTransform* back = backTrans.Get()) back->GetTransform().SetLocalScale({0, 0, 0});
    if (selfWin) {
        // On a win the steps run one after another: the panel slides for 1 s, then the card moves
        // to y 0 in 0.4 s, keeping its x.
        const engine::TweenHandle slide = SlideIn(selfBg, oppBg);
        co_await engine::WaitForTween(slide);
        engine::GameObject* card = cardTrans.Get();
        if (auto* rect = card ? card->GetComponent<engine::RectTransform>() : nullptr) {
            const engine::TweenHandle drop = engine::UiTweens::AnchorPos(*rect, {rect->AnchoredPosition().x, 0}, kCardSeconds)
                                                 .SetEase(engine::Ease::OutExpo)
                                                 .SetTarget(this);
            co_await engine::WaitForTween(drop);
        }
    } else {
        // Not awaited: the pack offer and the back button follow at once, and the button has grown
        // after 0.4 s while the panel slides for 1 s.
        SlideIn(oppBg, selfBg);
    }
    // The comparison is strict: 3 boxes offer nothing, 4 do. Missing reward data also offers
    // nothing.
    OfferPack(C::rewardData && C::rewardData->box_count > kFullBoxes);
    co_await ShowBack();
}

void PvpRewardWindow::OnClickPack() {
    // Switched off before the window opens, so a second tap cannot open it again until the message
    // re-enables the button.
    OfferPack(false);
    PvpOutcomeWindow::OnClickPack();
}

void PvpRewardWindow::OnBack() {
    if (Interactable()) OnClickBack();
}

}  // namespace game
