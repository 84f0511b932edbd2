#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/TemplatePart.h"
#include "src/shell/UIWindowName.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace game {

enum class UIWindowState { None = 0, Enter = 1, DidEnter = 2, Pause = 3, Exit = 4 };
enum class UIWindowAnimationType { Animator = 0, Script = 1 };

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
    bool HidePrevious() const { return _hidePrevious; }
    bool IsHidden() const { return isHide_; }
    UIWindowAnimationType EnterAnimType() const { return _enterAnimType; }
    UIWindowAnimationType ExitAnimType() const { return _exitAnimType; }
    engine::CanvasGroup* GetCanvasGroup() const;
    // Touches reach the window only while its canvas group is interactable; no group: never.
    void SetInteractable(bool on);
    bool Interactable() const;

    void Awake() override;
    void Start() override;

protected:
    // The component T on the child at `path` of a window's tree; a missing part is logged as a template
    // fault and answers null.
    template <class T>
    static T* Part(engine::GameObject& root, const char* path) {
        return TemplatePart<T>(root, path);
    }

    virtual void RegisterWindowEvent() {}
    virtual void RemoveWindowEvent() {}
    virtual void OnEnter() {}
    virtual engine::Routine EnterAnimatoion();
    virtual void OnDidEnter() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit() {}
    virtual engine::Routine ExitAnimatoion();
    virtual void OnDidExit();
    virtual void OnBack() {}

    // Template settings, set by a window's constructor or template builder.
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
};

}  // namespace game
