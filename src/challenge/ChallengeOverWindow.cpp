/*
 * Plays the result screen from the set points in the static duel state, which it reads but does
 * not change. Start writes the scores, then the entry routine moves the panels in and calls
 * DOwinAnim, which picks the mark and starts a separate routine for the bubble. Sharing needs the
 * recorded opponent that going back drops, so the share has to come first. A failed upload returns
 * through a callback that offers a retry. Tweens are targeted at the window and callbacks hold a
 * handle to it, since both can run on while it closes.
 */
#include "src/challenge/ChallengeOverWindow.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/duel/battle/ChallengeShare.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// Null when the part is gone and also when it has no canvas group, so callers test the result
// before they set an alpha.
engine::CanvasGroup* GroupOf(const engine::Handle<engine::RectTransform>& rect) {
    engine::RectTransform* r = rect.Get();
    return r ? r->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
}

void ScaleTo(const engine::Handle<engine::RectTransform>& rect, float scale) {
    if (engine::RectTransform* r = rect.Get()) r->GetTransform().SetLocalScale({scale, scale, scale});
}

void Shift(const engine::Handle<engine::RectTransform>& rect, engine::Vector2 by) {
    if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(r->AnchoredPosition() + by);
}

// Slides `rect` to `x` (keeping y) or to `y` (keeping x), eased; the tween belongs to `owner`.
void SlideX(engine::Component& owner, const engine::Handle<engine::RectTransform>& rect, float x,
            float seconds, engine::Ease ease) {
    // The y is read once, when the tween is made, so the panel keeps the height it has at that
    // moment.
    if (engine::RectTransform* r = rect.Get())
        engine::UiTweens::AnchorPos(*r, {x, r->AnchoredPosition().y}, seconds)
            .SetEase(ease)
            .SetTarget(&owner);
}
// Moves the panel to y and fades it to full alpha over the same time. A panel without a canvas
// group still rises, only without the fade.
void RiseTo(engine::Component& owner, const engine::Handle<engine::RectTransform>& rect, float y,
            float seconds) {
    engine::RectTransform* r = rect.Get();
    if (!r) return;
    engine::UiTweens::AnchorPos(*r, {r->AnchoredPosition().x, y}, seconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(&owner);
    if (engine::CanvasGroup* group = GroupOf(rect))
        engine::UiTweens::Fade(*group, 1, seconds).SetEase(engine::Ease::InSine).SetTarget(&owner);
}

// Switching a mark off needs no animation, so the Animator is looked up only for a mark that is
// shown.
void ShowMark(const engine::Handle<engine::GameObject>& mark, bool on) {
    engine::GameObject* o = mark.Get();
    if (!o) return;
    o->SetActive(on);
    if (!on) return;
    if (auto* animator = o->GetComponent<engine::Animator>()) animator->Play("win_scale_anim");
}

}  // namespace

void ChallengeOverWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    selfBg = Part<engine::RectTransform>(root, "selfBg");
    oppBg = Part<engine::RectTransform>(root, "oppBg");
    draw = Part<engine::RectTransform>(root, "draw");
    bubble = Part<engine::RectTransform>(root, "bubble");
    scoreBg = Part<engine::RectTransform>(root, "scoreBg");
    back = Part<engine::RectTransform>(root, "back");
    selfScore = Part<engine::Text>(root, "scoreBg/selfScore");
    oppScore = Part<engine::Text>(root, "scoreBg/oppScore");
    selfWin = TemplateChild(root, "selfWin");
    oppWin = TemplateChild(root, "oppWin");
    BindButton("back/backBtn", [this] { OnClickBack(); });
    BindButton("back/shareBtn", [this] { OnClickShare(); });
}

void ChallengeOverWindow::Start() {
    BaseWindow::Start();
    Init();
    SDKManager::SetChallengeEnable(true);
}

void ChallengeOverWindow::Init() {
    // Player1 is the player on this phone and Player2 the recorded opponent; DOwinAnim reads the
    // two the same way.
    if (engine::Text* t = selfScore.Get()) t->SetText(std::to_string(C::Player1WonSet));
    if (engine::Text* t = oppScore.Get()) t->SetText(std::to_string(C::Player2WonSet));
}

// ---- Entering and leaving.

engine::Routine ChallengeOverWindow::EnterAnimatoion() {
    // The window itself is opaque at once, because the entry consists of its parts moving. They
    // are put in their starting places before the first wait, so no frame shows them at rest.
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
    const float width = static_cast<float>(engine::Screen::Width());
    // The shift is relative to the layout: with a width of 1080 the left panel starts 1080 to the
    // left of its place and then slides to x = -248, the right one mirrored to 248.
    Shift(selfBg, {-width, 0});
    Shift(oppBg, {width, 0});
    ScaleTo(draw, 0);
    ScaleTo(bubble, 0);
    // Both panels start 500 lower and transparent, which is the state RiseTo brings them back
    // from.
    for (const auto* panel : {&scoreBg, &back}) {
        Shift(*panel, {0, -kDrop});
        if (engine::CanvasGroup* group = GroupOf(*panel)) group->SetAlpha(0);
    }
    SlideX(*this, selfBg, -kPanelX, kPanelSeconds, engine::Ease::OutBounce);
    SlideX(*this, oppBg, kPanelX, kPanelSeconds, engine::Ease::OutBounce);
    // Counted from the start, the score rises at 0.7 s, the mark and the buttons follow at 0.7 +
    // 0.5 = 1.2 s, and the last wait ends at 1.6 s, just as the 0.4 s rise of the buttons does.
    // The score's own rise runs until 1.3 s and so overlaps them.
    co_await engine::WaitSeconds{kScoreDelay};
    RiseTo(*this, scoreBg, kScoreY, kScoreSeconds);
    co_await engine::WaitSeconds{kWinDelay};
    DOwinAnim();
    RiseTo(*this, back, kBackY, kBackSeconds);
    co_await engine::WaitSeconds{kEndDelay};
}

void ChallengeOverWindow::OnBack() {
    if (Interactable()) OnClickBack();
}

// ---- The outcome.

void ChallengeOverWindow::DOwinAnim() {
    // With 4 set points against 6, selfWin is hidden, oppWin is shown and the draw mark stays at
    // the zero scale the entry gave it. With 5 against 5 both win marks are hidden and the draw
    // mark pops up.
    const int mine = C::Player1WonSet;
    const int theirs = C::Player2WonSet;
    ShowMark(selfWin, mine > theirs);
    ShowMark(oppWin, mine < theirs);
    if (mine == theirs) {
        if (engine::RectTransform* mark = draw.Get()) {
            mark->GetGameObject()->SetActive(true);
            mark->GetTransform().SetLocalScale({0, 0, 0});
            engine::Tweens::LocalScale(mark->GetTransform(), 1.0f, kDrawSeconds)
                .SetEase(engine::Ease::OutBack)
                .SetTarget(this);
        }
    }
    // Not one of the entry's steps: it may outlast the entry, but not the window.
    StartRoutine(BubbleAfter(kBubbleDelay));
}

engine::Routine ChallengeOverWindow::BubbleAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    DoBubbleAnim();
}

// The bubble fades in at full size.
void ChallengeOverWindow::DoBubbleAnim() {
    // The bubble is for a win or a draw; after a loss it keeps the zero scale from the entry and
    // stays unseen.
    if (C::Player1WonSet < C::Player2WonSet) return;
    engine::RectTransform* rect = bubble.Get();
    engine::CanvasGroup* group = GroupOf(bubble);
    if (!rect || !group) return;
    rect->GetGameObject()->SetActive(true);
    ScaleTo(bubble, 1);  // shrunk to nothing by the entry
    group->SetAlpha(0);
    engine::UiTweens::Fade(*group, 1, kBubbleSeconds).SetEase(engine::Ease::Linear).SetTarget(this);
}

// ---- Back and share.

void ChallengeOverWindow::OnClickBack() {
    // Done before the UIManager test, so the record is gone even when the window cannot be closed.
    // A share after this finds no record and only logs.
    C::oppRecordData.reset();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::ChallengeOver, true, false);
    Lobby::Open(UIWindowName::Home);
}

// Building the record and sending it are separate steps, so that a retry can repeat the upload
// alone.
void ChallengeOverWindow::OnClickShare() {
    if (!C::oppRecordData) {
        engine::Log::Error("ChallengeOverWindow: no challenge record is kept; there is nothing to share");
        return;
    }
    C::ConvertToDataPvpData(*C::oppRecordData);
    UploadShareResult();
}

void ChallengeOverWindow::UploadShareResult() {
    if (!C::selfRecordData) return;
    // The upload may answer after the window has been destroyed. The handle then yields null and
    // the error is dropped, where a captured this would dangle.
    engine::Handle<ChallengeOverWindow> self(this);
    ChallengeShare::Share(engine::Handle<engine::Object>(this), *C::selfRecordData, "share_challenge_Normal",
                          [self](const std::string& error) {
                              if (ChallengeOverWindow* w = self.Get()) w->OfferRetry(error);
                          });
}

// "Cancel" on the left leaves the window as it was; "Retry" sends the record already built.
void ChallengeOverWindow::OfferRetry(const std::string& error) {
    engine::Handle<ChallengeOverWindow> self(this);
    // A retry that fails comes back here through the same callback, so the dialog is offered again
    // after each failure, without a limit.
    Tips::Double(error, "Cancel", "Retry", nullptr, [self] {
        if (ChallengeOverWindow* w = self.Get()) w->UploadShareResult();
    });
}

}  // namespace game
