#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// The loading screen that covers a mode swap (window Loading). Once entered it sends "Msg_LoadingUIDidEnter"
// and counts game time (scaled: a time scale of 0 stops it); it closes itself, with its exit animation and
// destroyed, once 3 s have been counted and "Msg_SingleGameLoadOver" has come (before or after the enter),
// whichever is later, and sends "Msg_LoadingUIExitOver" when it has exited. Without the load-over it stays
// up. Template parts: "logoNormal", "logoChina" (the latter shown for Chinese and Chinese (Traditional)).
class LoadingWindow : public BaseWindow {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float minLoadingTime = 3;

    float Counter() const { return counter_; }
    bool LoadOver() const { return loadOver_; }
    bool TimeEnough() const { return timeEnough_; }

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    void OnDidEnter() override;
    void OnResume() override;
    void OnExit() override;
    void OnDidExit() override;

private:
    void OnSingleGameLoadOver(const funmsg::Payload& data);

    engine::Handle<engine::GameObject> logoNormal_;
    engine::Handle<engine::GameObject> logoChina_;
    float counter_ = 0;
    bool startCount_ = false;
    bool loadOver_ = false;
    bool timeEnough_ = false;
};

}  // namespace game
