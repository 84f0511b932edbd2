#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class DuelStaging;
class FollowTarget;

// The scene controller of a two-archer duel (the online match, a recorded challenge, a Wi-Fi match): what
// every mode does the same way over the duel state OneVsOneGameConfig. Creation empties the caches, puts the
// shot camera on the main camera and listens on the bus; the first frame resets the duel state; the stage
// (DuelStaging) is built behind the loading screen, then the camera flies to the first shooter and the mode's
// battle window opens; each turn is the wind, the arming, the shot clock and, at "Msg_Ready", the camera's
// return and the next turn, whose rules are the mode's. Everything it makes is its child and goes with it on
// "CLOSE_ONEVSONE". Main thread only.
class DuelGame : public engine::Component {
public:
    engine::Handle<engine::Transform> ShootCamera;
    bool startCount = false;  // the shot clock runs
    bool playClock = true;    // the last-seconds warning may still fire this turn

    void Awake() override;
    void Start() override;
    void Update() override;  // the shot clock, on unscaled time
    void OnDestroy() override;

    void InitGame(const funmsg::Payload& data);
    void StartGame(const funmsg::Payload& data);
    void OnGameUIEnter(const funmsg::Payload& data);
    void CalWind(const funmsg::Payload& data);
    void OnWindAnimOver(const funmsg::Payload& data);
    virtual void OnShoot(const funmsg::Payload& data);
    void OnReady(const funmsg::Payload& data);
    void OnCloseSelf(const funmsg::Payload& data);
    // The player's shot clock ran out: the draw is aborted and the shot recorded as a time-out.
    virtual void SelfTimeOut();
    void NextShot();
    // The turn, set and end rules after a shot.
    virtual void NextTurn() = 0;

protected:
    virtual DuelStaging& Stage() = 0;
    // What the mode does first on the first frame, before the duel state is reset: the first shooter.
    virtual void BeginMatch() {}
    // The signed wind speed of the current set.
    virtual float SetWind() const = 0;
    virtual void ShowGameWindow() = 0;
    // The battle window has entered and the shooting pose is taken; the first turn's animation follows.
    virtual void OnPoseTaken() {}
    // The shooter of the turn has been armed.
    virtual void OnArmed() {}
    // The shot clock ran out: by default the player's own turn times out.
    virtual void ClockRanOut();
    // The mode's own bus rows besides the duel's.
    virtual void ListenMode(bool /*on*/) {}
    FollowTarget* Follow() const;
    // The match goes on after a shot: the next turn is announced and, up to the shoot-off, the targets and
    // markers move to its set's distance.
    void AnnounceTurn();

    engine::RoutineHandle chain_;  // the asset chain

private:
    void Listen(bool on);

    bool listening_ = false;
    bool started_ = false;      // the first frame has run
    bool loadPending_ = false;  // the loading screen entered before the first frame
    engine::Handle<FollowTarget> follow_;
};

}  // namespace game
