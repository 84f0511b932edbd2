#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

enum class UIWindowState { None = 0, Enter = 1, DidEnter = 2, Pause = 3, Exit = 4 };
enum class UIWindowAnimationType { Animator = 0, Script = 1 };

// The settings of a window that its layout may carry (see RegisterWindow) instead of its constructor: the
// layer it is attached to, how long it stays parked after closing, and whether a pop window hides the pop
// windows under it.
struct WindowSettings {
    UIWindowLayer layer = UIWindowLayer::Normal;
    CacheImportance cacheLevel = CacheImportance::Normal;
    float stayTime = 30;  // seconds, for the Custom cache level
    bool hidePrevious = false;
};

// Base of every window. The window manager drives the public operations; a window never attaches or parks
// itself.
//
// Once per instance:  Awake (creation: takes or adds the opacity group), Start (first frame: settles the
//                     animation kinds; runs before the second step of the first enter).
// On every showing:   Enter -> RegisterWindowEvent, opacity 0 for one frame -> state Enter, OnEnter ->
//                     EnterAnimatoion (scripted) or the "enter" clip -> state DidEnter, OnDidEnter.
// Under a pop-up:     Pause/OnPause, Resume/OnResume; Hide/Show change only the opacity.
// On every closing:   Exit -> every routine of the window stopped, state Exit, OnExit, RemoveWindowEvent ->
//                     ExitAnimatoion or the "exit" clip (or nothing) -> state None, OnDidExit, whose base
//                     step hands the window back to the manager. Overrides of OnDidExit call the base first.
// A derived window's Awake and Start call the base ones. Main thread only.
class BaseWindow : public engine::Component {
public:
    // Told each window's name as it enters (the analytics' current screen); installed at start-up.
    static inline std::function<void(const std::string&)> reportScreen;

    BaseWindow();

    void Enter();
    void Pause();
    void Resume();
    void Hide();
    void Show();
    void Exit(bool anim, bool destroy);
    void BackPress();
    void OnAnimatorEnterOver();
    void OnAnimatorExitOver();

    UIWindowState CurState() const { return curState_; }
    UIWindowName WindowName() const { return windowName_; }
    void SetWindowName(UIWindowName name) { windowName_ = name; }  // the window manager's
    UIWindowLayer WindowLayer() const { return _windowLayer; }
    CacheImportance CacheLevel() const { return _cacheLevel; }
    float StayTime() const { return _stayTime; }
    void SetStayTime(float seconds);  // only for the Custom cache level
    float HideMoment() const { return _hideMoment; }
    void MarkHidden();  // now: the moment its cache stay counts from
    bool HidePrevious() const { return _hidePrevious; }
    WindowSettings Settings() const { return {_windowLayer, _cacheLevel, _stayTime, _hidePrevious}; }
    // Before the window is first attached: its template's reader (the layer of a shown window stays).
    void ApplySettings(const WindowSettings& settings);
    bool IsHidden() const { return isHide_; }
    UIWindowAnimationType EnterAnimType() const { return _enterAnimType; }
    UIWindowAnimationType ExitAnimType() const { return _exitAnimType; }
    engine::CanvasGroup* GetCanvasGroup() const;
    // Touches reach the window only while its canvas group is interactable; no group: never.
    void SetInteractable(bool on);
    bool Interactable() const;

    void Awake() override;
    void Start() override;

    // The component T on the child at `path` of a window's tree; a missing part is logged as a template
    // fault and answers null. Also for the panels a window binds.
    template <class T>
    static T* Part(engine::GameObject& root, const char* path) {
        return TemplatePart<T>(root, path);
    }

protected:
    // Binds the button at `path` under the window to `onClick`; a missing button is logged as a template fault.
    // The listener lives as long as the button, a part of this window.
    void BindButton(const char* path, std::function<void()> onClick);
    // Fades the window's opacity group to `alpha` linearly over `seconds` (from `from` when given); ends when
    // it is there. The tween belongs to the window. For the scripted enter and exit animations.
    engine::Routine FadeWindow(float alpha, float seconds, std::optional<float> from = std::nullopt);

    // A showing's bus listeners: on as it enters, off as it leaves. A window that listens overrides Listen;
    // one that does more at those steps overrides them.
    virtual void RegisterWindowEvent() { Listen(true); }
    virtual void RemoveWindowEvent() { Listen(false); }
    virtual void Listen(bool /*on*/) {}
    virtual void OnEnter() {}
    virtual engine::Routine EnterAnimatoion();
    virtual void OnDidEnter() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit() {}
    virtual engine::Routine ExitAnimatoion();
    virtual void OnDidExit();
    virtual void OnBack() {}

    // Template settings, set by a window's constructor and then by its layout (ApplySettings).
    UIWindowLayer _windowLayer = UIWindowLayer::Normal;
    CacheImportance _cacheLevel = CacheImportance::Normal;
    float _stayTime = 30;
    bool _hidePrevious = false;
    UIWindowAnimationType AnimType = UIWindowAnimationType::Script;
    engine::Handle<engine::Animator> animator;

    std::string NameText() const { return ToString(windowName_); }

private:
    engine::Routine EnterAct();
    engine::Routine ExitAct();
    void RegisterAnimEvent();
    void SettleClip(const char* clip, const char* operation, const char* lengthZero, const char* added,
                    const char* failed, UIWindowAnimationType& kind);
    void SetAlpha(float alpha);
    float Alpha() const;

    engine::Handle<engine::CanvasGroup> canvasGroup_;
    UIWindowState curState_ = UIWindowState::None;
    bool isHide_ = false;
    UIWindowName windowName_ = UIWindowName::None;
    float _hideMoment = 0;
    bool destroy_ = false;
    UIWindowAnimationType _enterAnimType = UIWindowAnimationType::Script;
    UIWindowAnimationType _exitAnimType = UIWindowAnimationType::Script;
    std::optional<float> enterAlpha_;  // opacity hidden by the first enter step, to put back if it never ends
    bool enterInteractable_ = true;    // with it, whether it took touches
};

}  // namespace game
