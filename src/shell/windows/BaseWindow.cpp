/*
 * Runs a window's life as a state machine whose steps call the virtual hooks. Enter and Exit start
 * routines that either await a scripted animation or play a clip; with a clip, the routine ends
 * early and the clip's end event completes the state change. Enter and exit choose between script
 * and clip separately. Closing finishes in OnDidExit, which passes the window to the manager.
 */
#include "src/shell/windows/BaseWindow.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/util/AnimatorExtension.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

// These operation names must match the ones RegisterAnimEvent puts into the clip events, or a
// clip's end would never reach the window.
BaseWindow::BaseWindow() {
    BindOperation("OnAnimatorEnterOver", [this](const std::string&) { OnAnimatorEnterOver(); });
    BindOperation("OnAnimatorExitOver", [this](const std::string&) { OnAnimatorExitOver(); });
}

void BaseWindow::Awake() {
    auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
    // A group already on the object is reused, so its opacity and input settings are kept.
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup_ = group;
}

void BaseWindow::Start() {
    RegisterAnimEvent();
    engine::Log::Info("UI: " + NameText() + " Start");
}

engine::CanvasGroup* BaseWindow::GetCanvasGroup() const { return canvasGroup_.Get(); }

void BaseWindow::SetInteractable(bool on) {
    if (auto* group = GetCanvasGroup()) group->SetInteractable(on);
}

bool BaseWindow::Interactable() const {
    auto* group = GetCanvasGroup();
    return group && group->Interactable();
}

void BaseWindow::SetAlpha(float alpha) {
    if (auto* group = canvasGroup_.Get()) group->SetAlpha(alpha);
}

float BaseWindow::Alpha() const {
    auto* group = canvasGroup_.Get();
    return group ? group->Alpha() : 1.0f;
}

void BaseWindow::SetStayTime(float seconds) {
    // At other cache levels the call is logged and the old time stays; ApplySettings writes the
    // time without this check.
    if (_cacheLevel != CacheImportance::Custom) {
        engine::Log::Info("UI: 不是自定义级别，无法设置滞留时间");
        return;
    }
    _stayTime = seconds;
}

void BaseWindow::ApplySettings(const WindowSettings& settings) {
    _windowLayer = settings.layer;
    _cacheLevel = settings.cacheLevel;
    _stayTime = settings.stayTime;
    _hidePrevious = settings.hidePrevious;
}

// Start from clips for both directions, then let each fall back to script alone: a window may
// enter by clip and exit by script.
void BaseWindow::RegisterAnimEvent() {
    if (AnimType == UIWindowAnimationType::Script) {
        _enterAnimType = _exitAnimType = UIWindowAnimationType::Script;
        return;
    }
    _enterAnimType = _exitAnimType = UIWindowAnimationType::Animator;
    if (!animator) {
        // Without a controller no clip could ever end the enter; the window animates by script instead.
        engine::Log::Error("UI: " + NameText() + " 界面animator为空，检查一下！！！");
        _enterAnimType = _exitAnimType = UIWindowAnimationType::Script;
        return;
    }
    SettleClip("enter", "OnAnimatorEnterOver", " enter动画长度为0，enter将转换为脚本控制动画",
               " enter动画添加事件成功！", " enter动画添加事件失败，enter将转换为脚本控制动画", _enterAnimType);
    SettleClip("exit", "OnAnimatorExitOver", " exit动画长度为0，exit将转换为脚本控制动画",
               " exit动画添加事件成功！", " exit动画添加事件失败，exit将转换为脚本控制动画", _exitAnimType);
}

// `kind` is the enter or exit kind, switched to Script when the clip has no length or takes no
// event, since nothing would then report its end.
void BaseWindow::SettleClip(const char* clip, const char* operation, const char* lengthZero, const char* added,
                            const char* failed, UIWindowAnimationType& kind) {
    const float length = AnimatorExtension::GetClipLength(animator.Get(), clip, false);
    if (length <= 0) {
        engine::Log::Info("UI: " + NameText() + lengthZero);
        kind = UIWindowAnimationType::Script;
        return;
    }
    // The event sits at the clip's full length, so a 0.5 s clip reports at 0.5 s, when it has
    // played out.
    engine::AnimationEvent event{length, operation, ""};
    if (AnimatorExtension::AddClipEvent(animator.Get(), clip, event, false, true)) {
        engine::Log::Info("UI: " + NameText() + added);
    } else {
        engine::Log::Info("UI: " + NameText() + failed);
        kind = UIWindowAnimationType::Script;
    }
}

void BaseWindow::Enter() {
    // Listeners go on before the routine starts, so they are already active during the hidden
    // first frame.
    RegisterWindowEvent();
    StartRoutine(EnterAct());
}

// The first frame hides the window, and takes no touch either: a tap there would land before OnEnter, where
// a window that gates its input closes the gate.
engine::Routine BaseWindow::EnterAct() {
    // The current values are saved rather than assumed, and a filled `enterAlpha_` also tells Exit
    // that this first step is still open.
    enterAlpha_ = Alpha();
    enterInteractable_ = Interactable();
    SetAlpha(0);
    SetInteractable(false);
    co_await engine::NextFrame{};
    SetAlpha(*enterAlpha_);
    SetInteractable(enterInteractable_);
    // Emptied once the values are back, so a later Exit leaves the opacity and input as they are
    // then.
    enterAlpha_.reset();
    curState_ = UIWindowState::Enter;
    OnEnter();
    engine::Log::Info("UI: " + NameText() + "OnEnter!");
    if (reportScreen) reportScreen(NameText());
    // The kind is read only after the frame's wait, when Start has settled it. In the clip case
    // DidEnter is set by OnAnimatorEnterOver.
    if (_enterAnimType == UIWindowAnimationType::Script) {
        co_await EnterAnimatoion();
        curState_ = UIWindowState::DidEnter;
        OnDidEnter();
    } else if (auto* a = animator.Get()) {
        a->Play("enter", 0, 0);
    }
}

engine::Routine BaseWindow::EnterAnimatoion() { co_return; }

void BaseWindow::BindButton(const char* path, std::function<void()> onClick) {
    BindPartButton(*GetGameObject(), path, std::move(onClick));
}

engine::Routine BaseWindow::FadeWindow(float alpha, float seconds, std::optional<float> from) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    // Without a group the routine ends at once, so a caller awaiting it goes straight on.
    if (!group) co_return;
    if (from) group->SetAlpha(*from);
    const engine::TweenHandle fade =
        engine::UiTweens::Fade(*group, alpha, seconds).SetEase(engine::Ease::Linear).SetTarget(this);
    co_await engine::WaitForTween(fade);
}

engine::Routine BaseWindow::ExitAnimatoion() { co_return; }

// Paused and exiting windows are left alone, so repeated calls run OnPause once and a closing
// window cannot be pulled out of Exit.
void BaseWindow::Pause() {
    if (curState_ != UIWindowState::None && curState_ != UIWindowState::Enter &&
        curState_ != UIWindowState::DidEnter) {
        return;
    }
    curState_ = UIWindowState::Pause;
    OnPause();
}

void BaseWindow::Resume() {
    if (curState_ != UIWindowState::Pause) return;
    curState_ = UIWindowState::DidEnter;
    OnResume();
}

void BaseWindow::Hide() {
    // The flag makes repeated calls harmless, and a window in Exit keeps its opacity for the exit
    // animation.
    if (isHide_ || curState_ == UIWindowState::Exit) return;
    isHide_ = true;
    SetAlpha(0);
}

void BaseWindow::Show() {
    if (!isHide_ || curState_ == UIWindowState::Exit) return;
    isHide_ = false;
    // Opacity returns to full, not to the value it had before Hide.
    SetAlpha(1);
}

// Back counts only in DidEnter, so a press while entering, paused or exiting is dropped.
void BaseWindow::BackPress() {
    if (curState_ == UIWindowState::DidEnter) OnBack();
}

// The end of the enter clip, told apart by state: OnDidEnter after Enter, OnResume after Pause. In
// other states, such as Exit, the event is ignored.
void BaseWindow::OnAnimatorEnterOver() {
    if (curState_ == UIWindowState::Enter) {
        curState_ = UIWindowState::DidEnter;
        OnDidEnter();
    } else if (curState_ == UIWindowState::Pause) {
        isHide_ = false;
        curState_ = UIWindowState::DidEnter;
        OnResume();
    }
}

void BaseWindow::OnAnimatorExitOver() {
    curState_ = UIWindowState::None;
    OnDidExit();
}

void BaseWindow::Exit(bool anim, bool destroy) {
    // A second close during the exit is ignored, so the first call's `destroy` choice holds.
    if (curState_ == UIWindowState::Exit) return;
    engine::Log::Info("UI: Remove =>" + NameText());
    // Stopped before the state changes; an enter routine left running would later set Enter or
    // DidEnter over Exit.
    StopAllRoutines();
    if (enterAlpha_) {
        // Closed before its first enter step ended: the opacity and input it hid come back for its next
        // showing.
        SetAlpha(*enterAlpha_);
        SetInteractable(enterInteractable_);
        enterAlpha_.reset();
    }
    // Stored because OnDidExit, which reads it, may run many frames later.
    destroy_ = destroy;
    curState_ = UIWindowState::Exit;
    OnExit();
    RemoveWindowEvent();
    // Without animation the whole close, OnDidExit included, finishes inside this call.
    if (!anim) {
        curState_ = UIWindowState::None;
        OnDidExit();
        return;
    }
    StartRoutine(ExitAct());
}

// In the script case the routine itself finishes the close; in the clip case the state stays Exit
// until OnAnimatorExitOver runs.
engine::Routine BaseWindow::ExitAct() {
    if (_exitAnimType == UIWindowAnimationType::Script) {
        co_await ExitAnimatoion();
        curState_ = UIWindowState::None;
        OnDidExit();
    } else if (auto* a = animator.Get()) {
        a->Play("exit", 0, 0);
    }
}

void BaseWindow::MarkHidden() { _hideMoment = static_cast<float>(engine::Time::RealtimeSinceStartup()); }

void BaseWindow::OnDidExit() {
    // The hide moment is set first, so it is already current when the manager receives the window.
    MarkHidden();
    if (UIManager* manager = UIManager::Instance()) manager->RemoveWindow(windowName_, destroy_);
}

}  // namespace game
