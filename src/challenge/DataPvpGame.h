#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/challenge/DataPvpStaging.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace engine {
class Transform;
}

namespace game {

class FollowTarget;

// The scene controller of a recorded challenge (mode 5), made from "prefab/gamelogic/DataPvpGame" behind the
// loading screen: the player against the shots of OneVsOneGameConfig::oppRecordData in the arena
// OneVsOneGameConfig::curEntry. Creation turns deep-link challenges off, empties the head picture and
// resource caches, puts the shot camera on the main camera and listens on the bus; the first frame makes the
// player side 1 and first shooter and resets the duel state. Its stage (DataPvpStaging) is built behind the
// loading screen. The turn cycle is the online duel's, except that the player opens every set and the
// shoot-off, wind and distances come from the record, the opponent replays the recorded shots (a recorded
// time-out times out again) and the match never outlasts the record. Nothing is uploaded here; the match
// window uploads the result. Everything it makes is its child and goes with it on "CLOSE_ONEVSONE". Main
// thread only.
class DataPvpGame : public engine::Component {
public:
    engine::Handle<engine::Transform> ShootCamera;
    bool startCount = false;  // the shot clock runs
    bool playClock = true;    // the last-seconds warning may still fire this turn
    DataPvpStaging staging{*this};

    void Awake() override;
    void Start() override;
    void Update() override;  // the shot clock, on unscaled time
    void OnDestroy() override;

    void InitGame(const funmsg::Payload& data);
    void StartGame(const funmsg::Payload& data);
    void OnGameUIEnter(const funmsg::Payload& data);
    void CalWind(const funmsg::Payload& data);
    void OnWindAnimOver(const funmsg::Payload& data);
    void OnShoot(const funmsg::Payload& data);
    void OnReady(const funmsg::Payload& data);
    void SelfTimeOut();
    void OppTimeOut();
    void NextShot();
    // The turn, set and end rules after a shot; the record's number of sets ends the match at the latest.
    void NextTurn();
    void OnCloseSelf(const funmsg::Payload& data);

private:
    void Listen(bool on);
    void ShowGameWindow();
    FollowTarget* Follow() const;

    bool listening_ = false;
    bool started_ = false;      // the first frame has run
    bool loadPending_ = false;  // the loading screen entered before the first frame
    engine::Handle<FollowTarget> follow_;
};

}  // namespace game
