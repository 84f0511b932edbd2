/*
 * Plays the result screen's reveal on parts of a window it does not own. Bind finds the parts,
 * then Init stores the outcome and hides what is to appear later; the event methods rely on both.
 * DOwinAnim shows the winner and later the back button, while DoBoxAnim shows the boxes and leads
 * into the score rows, whose end moves the coins. A hunting match skips the rows: a draw shows the
 * opponent's box, anything else moves the coins at once. Two flags keep the row sequence and the
 * coin transfer from running twice.
 */
#include "src/duel/result/FinalResReveal.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

void Play(const engine::Handle<engine::GameObject>& object, const char* state) {
    engine::GameObject* o = object.Get();
    if (!o) return;
    // Shown first because Init may have hidden the object; one without an animator simply appears.
    o->SetActive(true);
    if (auto* animator = o->GetComponent<engine::Animator>()) animator->Play(state);
}

void Grey(const engine::Handle<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get())
        if (auto* image = o->GetComponent<engine::Image>()) image->SetGrey(true);
}

void Sound(const std::string& clip) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{clip, false});
}

std::string Grouped(int64_t value) {
    return engine::NumberFormat::Format("{0:N0}", value, ProjectConst::GetCurrentCulture());
}

// Only a text that has a NumberChange component rolls; any other keeps its present value.
void Roll(const engine::Handle<engine::Text>& text, int64_t from, int64_t to, double seconds) {
    engine::Text* t = text.Get();
    if (!t) return;
    if (auto* roll = t->GetGameObject()->GetComponent<NumberChange>()) roll->Change(from, to, seconds, "", nullptr);
}

engine::Vector3 WorldOf(const engine::Component* component) {
    // A missing part gives the zero vector, so a coin flight still has an end point.
    return component ? component->GetGameObject()->GetTransform().Position() : engine::Vector3{};
}

// A shoot-off shot as shown: its distance in centimetres, or "-- cm" for a missing or invalid one.
std::string ShootOff(const std::optional<OneShotData>& shot) {
    if (!shot || !shot->valid) return "-- cm";
    // The stored distance is multiplied by 100 and given two decimals: 0.0523 becomes "5.23 cm".
    return engine::NumberFormat::Format("{0:F2} cm", static_cast<double>(shot->distance) * 100,
                                        ProjectConst::GetCurrentCulture());
}

}  // namespace

// Layout names are built from the side: "self" gives "selfWin", "pvpGO/self" and
// "selfCoinObj/selfCoin". Renaming a part in the layout breaks its lookup.
void FinalResReveal::BindSide(engine::GameObject& root, const std::string& side, const char* flight, Side& out) {
    out.win = TemplateChild(root, side + "Win");
    out.Bind(root, "pvpGO/" + side);
    out.coin = TemplatePart<engine::Text>(root, side + "CoinObj/" + side + "Coin");
    out.flight = TemplatePart<UICoinAnimation>(root, flight);
}

void FinalResReveal::Bind(engine::GameObject& root) {
    BindSide(root, "self", "coinAnimSelf", self_);
    BindSide(root, "opp", "coinAnimOpp", opp_);
    set3 = TemplateChild(root, "pvpGO/set3");
    set4 = TemplateChild(root, "pvpGO/set4");
    box = TemplateChild(root, "box");
    eff = TemplateChild(root, "eff");
    huntingOppBox = TemplateChild(root, "huntingGO/huntingOppBox");
    asyTotalGo = TemplateChild(root, "asyTotalGo");
    asyTotalCoin = TemplatePart<engine::Text>(root, "asyTotalGo/asyTotalCoin");
    asyCoinAnimTotal = TemplatePart<UICoinAnimation>(root, "asyCoinAnimTotal");
    asyBox = TemplateChild(root, "asyBox");
    asyXown = TemplateChild(root, "asyXown");
    asyXopp = TemplateChild(root, "asyXopp");
    bubble = TemplatePart<engine::RectTransform>(root, "bubble");
    backButton = TemplatePart<engine::RectTransform>(root, "backButton");
    // The flying-coins sound plays from the source on the player's own coin text, so this must
    // follow the binding of that side.
    if (engine::Text* coin = self_.coin.Get()) flySound_ = coin->GetGameObject()->GetComponent<engine::AudioSource>();
}

void FinalResReveal::Init(const Outcome& outcome) {
    outcome_ = outcome;
    for (const auto* object : {&set3, &set4, &eff, &huntingOppBox, &asyTotalGo, &asyBox, &asyXown, &asyXopp})
        SetShown(*object, false);
    if (engine::RectTransform* b = bubble.Get()) b->GetGameObject()->SetActive(false);
    if (engine::RectTransform* b = backButton.Get()) b->GetGameObject()->SetActive(false);
    for (Side* side : {&self_, &opp_}) {
        SetShown(side->win, false);
        side->Hide();
        // Both sides start at their own stake; CoinTransfer later rolls these same texts.
        if (engine::Text* t = side->coin.Get()) t->SetText(Grouped(outcome.fee));
    }
    // A hunting outcome has no set rows, so the score texts are left alone.
    if (outcome.isHunting) return;
    auto put = [](const engine::Handle<engine::Text>& text, const std::string& value) {
        if (engine::Text* t = text.Get()) t->SetText(value);
    };
    // Rows 1 and 2 are filled even after a single round. With 4 rounds this gives 3, so the loop
    // fills sets 1 to 3 into indexes 0 to 2, and index 3 is left for the shoot-off.
    const int sets = std::min(outcome.rounds, 3);
    for (int set = 1; set <= std::max(sets, 2); ++set) {
        const size_t i = static_cast<size_t>(set - 1);
        put(self_.score[i], std::to_string(C::GetRoundTotalScoreSelf(set)));
        put(opp_.score[i], std::to_string(C::GetRoundTotalScoreOpp(set)));
    }
    if (outcome.rounds >= 4) {
        put(self_.score[3], ShootOff(C::GetSelfGrade(4, 1)));
        put(opp_.score[3], ShootOff(C::GetOppGrade(4, 1)));
    }
}

// ---- The entry's events.

void FinalResReveal::DOwinAnim(BaseWindow& owner) {
    Play(outcome_.isPlayerWin ? self_.win : opp_.win, "win_scale_anim");
    SetShown(outcome_.isPlayerWin ? opp_.win : self_.win, false);
    engine::Handle<BaseWindow> window(&owner);
    // The pointer and the handle are parameters because a coroutine copies its parameters into its
    // frame, whereas captures would be lost with this temporary lambda. After the delay the handle
    // tells whether the window still lives before anything is touched.
    owner.StartRoutine([](FinalResReveal* self, engine::Handle<BaseWindow> w) -> engine::Routine {
        co_await engine::WaitSeconds{kBubbleDelay};
        if (BaseWindow* live = w.Get()) self->DoBubbleAnim(*live);
    }(this, window));
}

void FinalResReveal::DoBubbleAnim(BaseWindow& owner) {
    engine::RectTransform* back = backButton.Get();
    if (back) back->GetGameObject()->SetActive(true);
    // The bubble belongs to an ordinary win only. It also decides the back button's place: moved
    // to kBackWinX beside a bubble, otherwise x 0, with y kept.
    const bool bubbled = outcome_.isPlayerWin && !outcome_.isHunting && !outcome_.isAsymmetric;
    if (back) back->SetAnchoredPosition({bubbled ? kBackWinX : 0, back->AnchoredPosition().y});
    engine::RectTransform* b = bubble.Get();
    if (!bubbled || !b) return;
    b->GetGameObject()->SetActive(true);
    if (auto* group = b->GetGameObject()->GetComponent<engine::CanvasGroup>()) {
        // Set to 0 before the fade, which would otherwise start from the layout's own alpha.
        group->SetAlpha(0);
        engine::UiTweens::Fade(*group, 1, kBubbleSeconds).SetEase(engine::Ease::Linear).SetTarget(&owner);
    }
}

void FinalResReveal::DoBoxAnim(BaseWindow& owner, const std::string& huntingOppBoxSprite,
                               const std::string& asyOppBox) {
    const int quality = outcome_.rewardData.box_quality;
    if (outcome_.isPlayerWin) {
        Play(box, "box_anim_left");
        SetShown(eff, true);
        // Qualities below 3 share one sound. Above that the number is quality + 2, so 3 plays
        // "get_box_5" and 4 "get_box_6", while anything over 10 is fixed at 5: quality 11 also
        // plays "get_box_5".
        Sound(quality < 3 ? std::string("box_out")
                          : "get_box_" + std::to_string(quality > 10 ? 5 : quality + 2));
    } else {
        // With one shared box, it moves to the winner's side. An asymmetric match has a box for
        // each player, so the player's stays left even on a loss.
        Play(box, outcome_.isAsymmetric ? "box_anim_left" : "box_anim_right");
        SetShown(eff, false);
    }
    if (outcome_.isAsymmetric) {
        if (engine::GameObject* o = asyBox.Get())
            if (auto* image = o->GetComponent<engine::Image>(); image && !asyOppBox.empty())
                image->SetSprite(asyOppBox);
        Play(asyBox, "box_anim_right");
        // Both boxes are visible here, so the loser's is greyed and crossed out; on a loss that is
        // `box` with `asyXown`.
        Grey(outcome_.isPlayerWin ? asyBox : box);
        SetShown(asyXown, !outcome_.isPlayerWin);
        SetShown(asyXopp, outcome_.isPlayerWin);
        SetShown(asyTotalGo, true);
        if (engine::Text* t = asyTotalCoin.Get()) t->SetText(Grouped(outcome_.pot));
    }
    // Three ways on: ordinary and asymmetric matches reveal the rows first, a hunting draw shows
    // the opponent's box and moves no coins, and a decided hunting match transfers them
    // immediately.
    if (!outcome_.isHunting) {
        DoTextAnimation(owner);
    } else if (outcome_.isDraw) {
        SetShown(huntingOppBox, true);
        if (engine::GameObject* o = huntingOppBox.Get())
            if (auto* image = o->GetComponent<engine::Image>(); image && !huntingOppBoxSprite.empty())
                image->SetSprite(huntingOppBoxSprite);
    } else {
        CoinTransfer(owner);
    }
}

void FinalResReveal::DoTextAnimation(BaseWindow& owner) {
    // The flag is set before the routine starts, so a repeated box event cannot run a second
    // sequence beside the first.
    if (sequenceStarted_) return;
    sequenceStarted_ = true;
    owner.StartRoutine(Sequence(owner));
}

engine::Routine FinalResReveal::Sequence(BaseWindow& owner) {
    // Rows 1 and 2 always appear, rows 3 and 4 only if played. The wait before the coins adds one
    // more step: they move after 2 steps for 2 rounds and after 4 steps for 4 rounds.
    RevealSet(1);
    co_await engine::WaitSeconds{kRowStep};
    RevealSet(2);
    if (outcome_.rounds >= 3) {
        co_await engine::WaitSeconds{kRowStep};
        SetShown(set3, true);
        RevealSet(3);
    }
    if (outcome_.rounds >= 4) {
        co_await engine::WaitSeconds{kRowStep};
        SetShown(set4, true);
        RevealShootOff();
    }
    co_await engine::WaitSeconds{kRowStep};
    CoinTransfer(owner);
}

void FinalResReveal::RevealSet(int set) {
    SetCups::Reveal(self_, opp_, set, C::GetRoundTotalScoreSelf(set), C::GetRoundTotalScoreOpp(set));
}

void FinalResReveal::RevealShootOff() {
    for (Side* side : {&self_, &opp_}) {
        engine::Text* t = side->score[3].Get();
        if (!t) continue;
        t->GetGameObject()->SetActive(true);
        // True for the winning side in either case: the opponent's side compares false with
        // isPlayerWin, so it matches when the player lost. The other side is dimmed to kDimmed.
        const bool won = (side == &self_) == outcome_.isPlayerWin;
        t->SetColor(engine::Color::White().WithAlpha(won ? 1 : kDimmed));
    }
}

void FinalResReveal::CoinTransfer(BaseWindow&) {
    // The transfer can be reached from the row sequence or directly from the box event; the first
    // call wins.
    if (coinsMoved_) return;
    coinsMoved_ = true;
    Side& winner = outcome_.isPlayerWin ? self_ : opp_;
    Side& loser = outcome_.isPlayerWin ? opp_ : self_;
    const engine::Vector3 size{kCoinSize, kCoinSize, 1};
    // Here the coins leave a common pot instead of the loser: a pot of 1500 rolls to 0 while the
    // winner's text rolls from 0 to 1500.
    if (outcome_.isAsymmetric) {
        if (UICoinAnimation* flight = asyCoinAnimTotal.Get())
            flight->Animate(true, coinSprite, WorldOf(flight), WorldOf(winner.coin.Get()), size);
        Roll(asyTotalCoin, outcome_.pot, 0, kPotRollSeconds);
        Roll(winner.coin, 0, outcome_.pot, kPotRollSeconds);
        return;
    }
    if (UICoinAnimation* flight = loser.flight.Get())
        flight->Animate(true, coinSprite, WorldOf(flight), WorldOf(winner.coin.Get()), size);
    // The two rolls last equally long and keep the sum constant: with a fee of 100 the winner goes
    // from 100 to 200 and the loser from 100 to 0.
    Roll(winner.coin, outcome_.fee, outcome_.fee * 2, kRollSeconds);
    Roll(loser.coin, outcome_.fee, 0, kRollSeconds);
}

void FinalResReveal::PlayFlySound() {
    engine::AudioSource* source = flySound_.Get();
    if (!source || !SoundManager::EffectsOn()) return;
    source->SetClip(engine::AudioClips::Find("music/fly_coins"));
    // Looped because the clip has no set end here; it plays until StopFlySound is called.
    source->SetLoop(true);
    source->Play();
}

void FinalResReveal::StopFlySound() {
    // Does not ask whether effects are on, so a loop begun before they were switched off still
    // ends.
    if (engine::AudioSource* source = flySound_.Get()) source->Stop();
}

}  // namespace game
