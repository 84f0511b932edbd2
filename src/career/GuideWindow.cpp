/*
 * Leads the player through the five tutorial steps and reports each to analytics. `step` is the
 * state that the input handlers check: aiming moves 1 to 2 and 4 to 5, while a tap counts only in
 * step 3. The other moves arrive as bus messages, mostly from GuideGame, which answers this
 * window's own messages in turn. Step 1 announces that the UI is ready, the score display ends by
 * sending the camera back, and the wind display ends by asking for step 4. Finishing, pausing to
 * leave and the back key all end in Quit.
 */
#include "src/career/GuideWindow.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/duel/battle/LeaveDialog.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/OneButtonDialog.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

int GuideWindow::step = 0;

namespace {

// Initialising this constant registers the reset hook. `step` is static, so without the hook it
// would carry its last value across a reset of the game's singletons.
const bool kGuideWindowRegistered = [] {
    GameSingletons::OnReset([] { GuideWindow::Reset(); });
    return true;
}();

// The attribution role of the finished tutorial in the attribution settings.
constexpr const char* kTutorialRole = "tutorial";
// Funnel numbers follow the lesson: 3 here, 4 to 6 for steps 1 to 3, 7 for the wind box, 8 and 9
// for steps 4 and 5, and 10 for the end.
constexpr int kWelcomeFunnel = 3;

}  // namespace

void GuideWindow::Awake() {
    (void)kGuideWindowRegistered;
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    welcome = TemplateChild(root, "welcome");
    // Index 0 holds "step1" and index 4 holds "step5"; ShowStep relies on this shift by one.
    for (size_t i = 0; i < steps_.size(); ++i)
        steps_[i] = TemplateChild(root, "step" + std::to_string(i + 1));
    handAnim = Part<engine::Animator>(root, "gesture/handAnim");
    tapArea_ = TemplateChild(root, "tapArea");
    marker_.Bind(root);
    wind_.Bind(root, WindDisplay::Geometry{kWindCorner, kWindArrowY});
    score_.Bind(root);

    BindButton("pause", [this] { OnClickPause(); });
    BindButton("tryAgain", [this] { OnClickTryAgain(); });
    if (auto* area = Part<engine::EventTrigger>(root, "tapArea"))
        area->OnPress().AddListener([this](const engine::PointerEventData&) { OnTapDown(); });
}

void GuideWindow::Start() {
    BaseWindow::Start();
    Statistics::FastGuideEvent(kWelcomeFunnel);
}

void GuideWindow::Listen(bool on) {
    // A repeated call with the same value is ignored, so the handlers are not registered twice.
    if (on == listening_) return;
    listening_ = on;
    using Handler = void (GuideWindow::*)(const funmsg::Payload&);
    const std::pair<const char*, Handler> table[] = {
        {MessageDefine::Msg_ShowScoreAnim, &GuideWindow::ShowScoreAnim},
        {MessageDefine::Msg_AimPos, &GuideWindow::OnAimPos},
        {MessageDefine::Msg_DisableAim, &GuideWindow::OnDisableAim},
        {MessageDefine::Msg_ShowStep1, &GuideWindow::Step1},
        {MessageDefine::Msg_ShowStep4, &GuideWindow::Step4},
        {MessageDefine::Msg_Shoot, &GuideWindow::HideStep},
        {MessageDefine::Msg_ShowGuideOver, &GuideWindow::ShowGuideOver},
        {MessageDefine::Msg_ShowWindAnim, &GuideWindow::ShowWindAnim},
    };
    Bus().Listen(on, this, table);
}

// ---- Life cycle: step 1 waits for the fade-in and a hold that covers the scene's fly-in.

engine::Routine GuideWindow::EnterAnimatoion() {
    co_await FadeInOutWindow::EnterAnimatoion();
    engine::WaitSeconds hold{kEnterHoldSeconds};
    co_await hold;
}

// Step 1 is started here because EnterAnimatoion has then run to its end, including the hold.
void GuideWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    Step1();
}

void GuideWindow::OnBack() {
    // Back is ignored while the window does not accept input, for instance during a transition
    // that blocks it.
    if (Interactable()) Quit();
}

// ---- Steps.

void GuideWindow::SetGestureShown(bool on) {
    engine::Animator* anim = handAnim.Get();
    // The switch acts on the animator's parent, so the whole gesture group appears or disappears
    // with the hand.
    engine::Transform* holder = anim ? anim->GetTransform().Parent() : nullptr;
    if (holder) holder->GetGameObject()->SetActive(on);
}

// Shows the panel of `number` alone and sets the hand. Gesture::None leaves the hand as it was,
// and Release only changes the animator's bools: it counts on the Hold of the step before, 1 for 2
// and 4 for 5, to have made the group visible.
void GuideWindow::ShowStep(int number, int funnel, Gesture gesture) {
    Statistics::FastGuideEvent(funnel);
    step = number;
    SetShown(welcome, false);
    for (size_t i = 0; i < steps_.size(); ++i) SetShown(steps_[i], static_cast<int>(i) + 1 == number);
    engine::Animator* anim = handAnim.Get();
    if (!anim || gesture == Gesture::None) return;
    if (gesture == Gesture::Hold) {
        // HideStep may have switched the group off after the last shot, so it is shown again
        // before the animation is started.
        SetGestureShown(true);
        anim->Play("hold", 0, 0);
    }
    anim->SetBool("hold", gesture == Gesture::Hold);
    anim->SetBool("release", gesture == Gesture::Release);
}

void GuideWindow::Step1(const funmsg::Payload&) {
    // The step is set before the message goes out, so an aim position sent in response already
    // finds step 1 and can advance it.
    ShowStep(1, 4, Gesture::Hold);
    Bus().RunListener(MessageDefine::Msg_GameUIEnter);
}

void GuideWindow::Step2() { ShowStep(2, 5, Gesture::Release); }
void GuideWindow::Step3() { ShowStep(3, 6, Gesture::None); }
void GuideWindow::Step4(const funmsg::Payload&) { ShowStep(4, 8, Gesture::Hold); }
void GuideWindow::Step5() { ShowStep(5, 9, Gesture::Release); }

// Hides the panels but keeps `step`, so after a shot in step 2 further aim messages still cannot
// advance the lesson.
void GuideWindow::HideStep(const funmsg::Payload&) {
    SetGestureShown(false);
    for (const auto& panel : steps_) SetShown(panel, false);
    SetShown(welcome, false);
}

// ---- The shot: marker, score, wind.

void GuideWindow::OnAimPos(const funmsg::Payload&) {
    // The marker follows each aim message, but the step advances only on the first: once `step` is
    // 2 or 5, neither branch applies.
    marker_.PlaceOver(SingleGameConfig::HandBreath.Get(), AimMarker::kScale);
    if (step == 1) {
        Step2();
    } else if (step == 4) {
        Step5();
    }
}

void GuideWindow::OnDisableAim(const funmsg::Payload&) { marker_.Hide(); }

void GuideWindow::ShowScoreAnim(const funmsg::Payload&) {
    score_.ShowGrade(*this, SingleGameConfig::GetInstance().CurBull,
                     [] { Bus().RunListener(MessageDefine::Msg_CameraGoBack); });
}

// The lesson's wind as it is, without the arrow's protection; the box waits in the middle for the tap.
void GuideWindow::ShowWindAnim(const funmsg::Payload&) {
    // Step3 comes first because OnTapDown rejects a call in any other step, including the direct
    // one below.
    Step3();
    Statistics::FastGuideEvent(7);
    windWaiting_ = wind_.Place(SingleGameConfig::GetInstance().Wind, 0);
    SetShown(tapArea_, true);
    // When Place reports that no box is waiting, the tap is skipped and the lesson goes on at once
    // instead of waiting for a press.
    if (!windWaiting_) OnTapDown();
}

void GuideWindow::OnTapDown() {
    // Presses outside step 3 or during the running animation are dropped, so Msg_WindAnimOver is
    // not requested twice by a double tap.
    if (step != 3 || wind_.Running()) return;
    windWaiting_ = false;
    SetShown(tapArea_, false);
    HideStep();
    wind_.Run(*this, SingleGameConfig::GetInstance().WindDir,
              [] { Bus().RunListener(MessageDefine::Msg_WindAnimOver); });
}

// ---- The end, try again and leaving.

void GuideWindow::ShowGuideOver(const funmsg::Payload&) {
    Statistics::FastGuideEvent(10);
    Statistics::Adjust_RoleEvent(kTutorialRole);
    Statistics::Firebase_Event("Act_TutorialEvent");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The dialog may outlast this window, so its button goes through a handle and does nothing
    // once the window is gone.
    engine::Handle<GuideWindow> self(this);
    ui->Show(UIWindowName::TipsSingleButton, true, [self](BaseWindow* window) {
        auto* tips = dynamic_cast<OneButtonDialog*>(window);
        if (!tips) return;
        tips->SetTipInfo(Term("Perfect!Now you finished the tutorial"), Term("GO TO MATCH"));
        tips->OnClickButton = [self] {
            if (GuideWindow* guide = self.Get()) guide->OnClickGotoMatch();
        };
    });
}

void GuideWindow::OnClickGotoMatch() {
    Statistics::FastGuideEvent(12);
    Statistics::NewFastGuideEvent(11);
    Quit();
}

void GuideWindow::OnClickTryAgain() {
    Statistics::FastGuideEvent(11);
    // With `step` at 0, aim messages and taps advance nothing until GuideGame has reset the arrow
    // and wind and sent Msg_ShowStep1. The wind box and tap area are put away first, as a restart
    // can come while they wait.
    step = 0;
    windWaiting_ = false;
    SetShown(tapArea_, false);
    wind_.Hide();
    Bus().RunListener(MessageDefine::Msg_GuideAgain);
}

void GuideWindow::OnClickPause() {
    // The handle keeps the leave action harmless if the window ends while the dialog is open.
    engine::Handle<GuideWindow> self(this);
    ShowLeaveDialog([self] {
        if (GuideWindow* guide = self.Get()) guide->Quit();
    });
}

// Every way out marks the tutorial done, so the next login goes to the home screen.
void GuideWindow::Quit() {
    // Stored before the scene is closed and the lobby opened, so the mark does not depend on
    // either of them.
    engine::Settings::Instance().SetInt(PlayerPreferDefine::CompleteGuide, 1);
    Bus().RunListener(MessageDefine::CLOSE_SINGLE);
    Lobby::ReturnTo(UIWindowName::Home);
}

}  // namespace game
