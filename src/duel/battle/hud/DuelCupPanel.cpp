/*
 * Marks a set's result as cups in the two score panels, with a short flight from the middle of the
 * screen. Fly builds one tween sequence that fades the cups in and moves them to the world
 * positions of their slots. Its closing callback hands over to InitCup, which hides the flying
 * cups and switches each slot between its cup and its empty picture. Bind fills the handles
 * everything else reads, so it has to run first.
 */
#include "src/duel/battle/hud/DuelCupPanel.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

void DuelCupPanel::Bind(engine::GameObject& window) {
    for (size_t i = 0; i < 3; ++i) {
        // The layout counts its slots from 1, the arrays from 0.
        const std::string n = std::to_string(i + 1);
        selfCups_[i] = TemplateChild(window, "selfBg/selfTrophies" + n);
        selfEmpty_[i] = TemplateChild(window, "selfBg/selfNoTrophies" + n);
        oppCups_[i] = TemplateChild(window, "oppBg/oppTrophies" + n);
        oppEmpty_[i] = TemplateChild(window, "oppBg/oppNoTrophies" + n);
    }
    selfFly_ = BaseWindow::Part<engine::RectTransform>(window, "selfCupTrans");
    oppFly_ = BaseWindow::Part<engine::RectTransform>(window, "oppCupTrans");
}

int DuelCupPanel::Slot(int set) { return set == 1 || set == 2 ? set : 3; }

std::string DuelCupPanel::Sound(int mine, int theirs) { return mine < theirs ? "cup_lose" : "get_cup"; }

namespace {

// An object that is gone or was not found gives the zero vector, so a cup would fly to the world
// origin.
engine::Vector3 WorldOf(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o ? o->GetTransform().Position() : engine::Vector3{};
}

}  // namespace

engine::Vector3 DuelCupPanel::SelfCupFlyPos(int set) const { return WorldOf(selfCups_[Slot(set) - 1]); }

engine::Vector3 DuelCupPanel::OppCupFlyPos(int set) const { return WorldOf(oppCups_[Slot(set) - 1]); }

void DuelCupPanel::InitCup(int set, int mine, int theirs) {
    for (const auto* fly : {&selfFly_, &oppFly_})
        if (engine::RectTransform* r = fly->Get()) r->GetGameObject()->SetActive(false);
    // Slot answers 1 to 3 for whatever set comes in, so the index stays within 0 to 2.
    const size_t k = static_cast<size_t>(Slot(set) - 1);
    // Both comparisons include equality: 1 against 1 gives both sides a cup, 2 against 1 gives the
    // opponent's side the empty picture.
    const bool selfCup = mine >= theirs;
    const bool oppCup = theirs >= mine;
    SetShown(selfCups_[k], selfCup);
    SetShown(selfEmpty_[k], !selfCup);
    SetShown(oppCups_[k], oppCup);
    SetShown(oppEmpty_[k], !oppCup);
}

void DuelCupPanel::Fly(engine::Component& owner, int set, int mine, int theirs,
                       std::function<void()> landed) {
    // A flight still running drives the same two cups, so it has to end before they are reset.
    sequence_.Kill();
    engine::RectTransform* self = selfFly_.Get();
    engine::RectTransform* opp = oppFly_.Get();
    if (!self || !opp) {
        // Without both flying cups there is no animation, but the slots still reach their end
        // state and the caller still gets its callback.
        InitCup(set, mine, theirs);
        if (landed) landed();
        return;
    }
    const bool shows[] = {mine >= theirs, theirs >= mine};
    engine::RectTransform* cups[] = {self, opp};
    const engine::Vector3 targets[] = {SelfCupFlyPos(set), OppCupFlyPos(set)};
    sequence_ = engine::Tweens::Sequence();
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform& cup = *cups[i];
        cup.GetTransform().SetLocalScale({1, 1, 1});
        cup.SetAnchoredPosition(kFlyStart);
        // The losing side's cup stays inactive; its tweens are built all the same, which keeps the
        // timeline equal for every result.
        cup.GetGameObject()->SetActive(shows[i]);
        if (auto* image = cup.GetGameObject()->GetComponent<engine::Image>()) {
            image->SetColor(engine::Color::White().WithAlpha(0));
            if (i == 0) {
                sequence_.Append(
                    engine::UiTweens::Fade(*image, 1, kFadeSeconds).SetEase(engine::Ease::Linear));
            } else {
                sequence_.Join(engine::UiTweens::Fade(*image, 1, kFadeSeconds).SetEase(engine::Ease::Linear));
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        engine::Transform& t = cups[i]->GetTransform();
        // Insert takes a time from the sequence's start, so moves and scalings all begin when the
        // 0.5 s fade ends and the landing comes at 1 s.
        sequence_.Insert(kFadeSeconds,
                         engine::Tweens::Move(t, targets[i], kFlySeconds).SetEase(engine::Ease::OutExpo));
        sequence_.Insert(
            kFadeSeconds,
            engine::Tweens::LocalScale(t, kLandedScale, kFlySeconds).SetEase(engine::Ease::OutExpo));
    }
    // A member of the window, which owns the sequence: `this` outlives it.
    sequence_.AppendCallback([this, set, mine, theirs, landed = std::move(landed)] {
        // The slots are switched before landed runs, so the callback finds the final picture.
        InitCup(set, mine, theirs);
        if (landed) landed();
    });
    sequence_.SetTarget(&owner);
}

}  // namespace game
