#pragma once

#include <functional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/OpenBoxLooks.h"
#include "src/rewards/boxes/opening/OpenBoxReward.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// What the single and the batch box opening share as windows: a pop-up with the box music from entry until
// after the close, input off while paused or closing, a 0.3 s fade out, and a home page change
// ("Msg_HomeShowPage") that closes and destroys it at once. Both bind the parts of OpenBoxParts, take a tap
// on "bgTrigger" or "shadow" as OnClickBox and "Ok" as OK, and land the box through the "enter" clip's
// EnterEvent; each card on view is shown on a large panel and kept as a hidden summary card with its slot.
// Main thread only.
class BoxRevealWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    BoxLevel box;

    void Awake() override;

    void OnHomeShowPage(const funmsg::Payload& payload);
    // OK: input off, closed with the fade and destroyed, so every opening starts from a fresh window.
    void OnClickOK();
    virtual void OnClickBox() = 0;
    // The box has landed: the prompt shown, the landing sound of its level.
    virtual void EnterEvent();

    bool allOver() const { return allOver_; }
    bool isShowing() const { return isShowing_; }
    bool okShown() const { return okShown_; }
    engine::GameObject* currentShowObj() const { return currentShowObj_.Get(); }

protected:
    // `first` is the box shown before the opener sets one; `who` names the window in the load logs.
    BoxRevealWindow(BoxLevel first, const char* who);

    void Listen(bool on) override;
    void OnEnter() override;    // input off, the box music
    void OnDidExit() override;  // the lobby music back

    // The box waits for a tap: input on, the waiting jump, the tap areas on.
    void WaitForTap();
    // Plays `source` where the effects are on.
    static void PlaySound(const engine::Handle<engine::AudioSource>& source);
    // Stops the timed step under way, if any.
    void CancelPending();
    // The large panel of `currentData_` under "showRoot", made current; `prepare` runs on it before it is
    // shown. Null when its template does not load.
    engine::GameObject* ShowPanel(const std::function<void(engine::GameObject&)>& prepare = {});
    // The hidden summary card of `currentData_` under "cardRoot", with its slot added to `posTemp_`.
    engine::GameObject* AddSummaryCard();
    engine::GameObject* Make(const char* path, engine::GameObject* parent) const;

    OpenBoxParts parts_;
    OpenBoxOneCard currentData_;
    engine::Handle<engine::GameObject> currentShowObj_;
    std::vector<engine::Handle<engine::GameObject>> posTemp_;
    bool firstTouch_ = true;
    bool allOver_ = false;
    bool isShowing_ = false;
    bool okShown_ = false;
    engine::RoutineHandle pending_;

private:
    const char* who_;
};

}  // namespace game
