#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIWindowName.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class CombineHand;
class FollowTarget;
class SingleHeroContrl;
class Target;

// The scene controller of one career level, made from "prefab/gamelogic/SingleGame" by the level info window.
// Creation turns deep-link challenges off, drops downloaded head pictures, empties the resource cache, puts
// the shot camera on the main camera and listens on the bus; the first frame places the camera and starts the
// attempt. Behind the loading screen it builds the level (scenery, targets, distance bar, archer, hand,
// arrow), then flies the camera in and opens the HUD; the first touch after the HUD has entered puts the
// player at the line. Each "Msg_Ready" re-arms the arrow and either draws the next wind or ends the level
// with its result window and its one upload. Everything it makes is its child and goes with it on
// "CLOSE_SINGLE". Main thread only.
class SingleGame : public engine::Component {
public:
    static constexpr const char* kBarPath = "prefab/Target/DistanceBar";
    static constexpr const char* kHandPath = "prefab/hero/bones";
    static constexpr const char* kArrowPathPrefix = "prefab/arrow/arrow_";
    static constexpr const char* kRewardedPlacement = "Rewarded-01";
    static constexpr float kFlyInSeconds = 1.5f;
    // The shot camera's places: start of the fly-in, its end, the first-person view; start orientation.
    static constexpr engine::Vector3 kStartPos{6.95f, 1.25f, -1.01f};
    static constexpr engine::Vector3 kSightPos{-0.65f, 1.49f, -3.15f};
    static constexpr engine::Vector3 kReadyPos{0.04f, 1.6917f, -0.3627f};
    static constexpr engine::Vector3 kStartEuler{9.88f, -15.7f, 0};

    engine::Handle<engine::Transform> ShootCamera;
    engine::Vector3 StartPos;
    engine::Vector3 SightPos;
    engine::Vector3 ReadyPos;
    engine::Handle<engine::GameObject> Hero;
    engine::Handle<CombineHand> combine;
    engine::Handle<SingleHeroContrl> contrl;
    bool ruchang = false;
    bool canRuchang = false;
    bool canshowMoreArrow = true;  // the extra-arrow offer, once per controller, replays included
    engine::Handle<engine::GameObject> cj;
    std::vector<engine::Handle<engine::GameObject>> arrows;  // in creation order
    std::vector<engine::Handle<Target>> targetList;          // in the order of the level record

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitGame(const funmsg::Payload& data);
    void StartGame(const funmsg::Payload& data);
    void Sight();
    void Ruchang();
    void CalWind();
    void SetArrow();
    void OnReady(const funmsg::Payload& data);
    void ContinueGame(const funmsg::Payload& data);
    void ReTry(const funmsg::Payload& data);
    void OnWindAnimOver(const funmsg::Payload& data);
    void OnGameUIEnter(const funmsg::Payload& data);
    void OnCloseSelf(const funmsg::Payload& data);
    void ReFreshTarget();
    void UnloadJianBa();
    void RecordCameraPos();
    void ResetCameraPos();

    // The level's one "checkpoint/finished" report, with the stars and tasks as they stand: called once the
    // result is final (also by a declined offer of more arrows).
    static void Upload();

    // Shared with the tutorial's controller.
    // The hand from "prefab/hero/bones" under `parent` at `readyPos`, equipped from the player's record,
    // inactive; fills `contrl` and `combine` and the config's hand and sway.
    static void MountHand(engine::GameObject& hand, engine::Transform& parent, const engine::Vector3& readyPos,
                          engine::Handle<SingleHeroContrl>& contrl, engine::Handle<CombineHand>& combine);
    // The 1.5 s fly-in of `camera` to `sightPos` and level orientation; `done` when the turn ends. The
    // tweens are the caller's to kill.
    static void FlyIn(engine::Transform& camera, const engine::Vector3& sightPos, engine::TweenHandle& move,
                      engine::TweenHandle& rotate, std::function<void()> done);
    // Gives `object` its flight against the config's target and hand, hides it and makes it the current arrow.
    static void ArmArrowObject(engine::GameObject& object);

private:
    engine::Routine LoadAssets();
    // Loads `path` through the shared cache; `out` stays null when the resource yields no template.
    engine::Routine LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out);
    engine::Routine LoadScenery();
    engine::Routine LoadTargets();
    engine::Routine ResumeTargetsAfter(float seconds);
    engine::Routine LoadDistanceBar();
    engine::Routine LoadHero();
    engine::Routine LoadHand();
    engine::Routine LoadArrow();
    void ArmArrow(engine::GameObject& arrow);
    bool NewTouch() const;
    void EndLevel();
    void FinalWin();
    void FinalLoss();
    void CloseHudAndShow(UIWindowName window);
    static void MarkFirstFinish();
    void Listen(bool on);
    void KillFlyIn();
    FollowTarget* Follow() const;

    bool listening_ = false;
    engine::Handle<FollowTarget> follow_;
    engine::TweenHandle moveTween_;
    engine::TweenHandle rotateTween_;
};

}  // namespace game
