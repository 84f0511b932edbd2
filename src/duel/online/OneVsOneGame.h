#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class CombineHand;
class FollowTarget;
class OneVsOneHeroContrl;
class SingleHeroContrl;

// The scene controller of the online duel (mode 3), made from "prefab/gamelogic/OneVsOneGame" once the match
// reply is accepted. Creation reseeds the random generator, turns deep-link challenges off, empties the head
// picture and resource caches, puts the shot camera on the main camera and listens on the bus; the first
// frame picks the first shooter and resets the duel state. Behind the loading screen it builds the arena
// (scene model, both targets and distance markers, both archers, both hands, the first arrow), then flies
// the camera to the first shooter and asks for the battle window. Everything it makes is its child and goes
// with it on "CLOSE_ONEVSONE". Main thread only.
class OneVsOneGame : public engine::Component {
public:
    static constexpr const char* kScenePathPrefix = DuelSteps::kScenePathPrefix;
    static constexpr const char* kOldScenePath = DuelSteps::kOldScenePath;
    static constexpr const char* kBarPath = DuelSteps::kBarPath;
    static constexpr const char* kHandPath = DuelSteps::kHandPath;
    static constexpr const char* kArrowPathPrefix = DuelSteps::kArrowPathPrefix;
    static constexpr const char* kStartFirstMatch = "startFirstMatch";
    static constexpr int kBreakSeconds = 15;  // whole seconds away that give the match up

    engine::Handle<engine::Transform> ShootCamera;
    engine::Vector3 StartPos;
    engine::Vector3 ReadyPos1;
    engine::Vector3 ReadyPos2;
    engine::Handle<engine::GameObject> Hero1;
    engine::Handle<engine::GameObject> Hero2;
    engine::Handle<CombineHand> combine1;
    engine::Handle<CombineHand> combine2;
    engine::Handle<SingleHeroContrl> contrl1;
    engine::Handle<OneVsOneHeroContrl> contrl2;
    engine::Handle<engine::GameObject> cj;
    std::vector<engine::Handle<engine::GameObject>> arrows1;  // oldest first; the last is on the bow
    std::vector<engine::Handle<engine::GameObject>> arrows2;
    engine::Handle<engine::GameObject> Target1;
    engine::Handle<engine::GameObject> Target2;
    engine::Handle<engine::GameObject> DisPlane1;
    engine::Handle<engine::GameObject> DisPlane2;
    bool startCount = false;  // the shot clock runs
    bool playClock = true;    // the last-seconds warning may still fire this turn
    int outIndex = 0;
    int enterIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;  // the shot clock, on real time
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void InitGame(const funmsg::Payload& data);
    void StartGame(const funmsg::Payload& data);
    void OnGameUIEnter(const funmsg::Payload& data);
    void CalWind(const funmsg::Payload& data);
    void OnWindAnimOver(const funmsg::Payload& data);
    void OnShoot(const funmsg::Payload& data);
    void OnReady(const funmsg::Payload& data);
    // The player's shot clock ran out: the draw is aborted and the shot recorded as a time-out.
    void SelfTimeOut();
    void NextShot();
    // The turn, set and end rules after a shot.
    void NextTurn();
    // "battle/upload" for a closed set (1 to 3, 4 the shoot-off) with the player's shots of it. The answer
    // is only logged; it is never retried or waited for.
    static void Onupload(int set);
    // The player stayed away too long: the match is given up as a loss and the controller torn down.
    void ShowBreak();
    void OnCloseSelf(const funmsg::Payload& data);
    void RecordCameraPos();
    void ResetCameraPos();
    // The current shooter's arrow, made at once.
    void SetArrow();

    // The target model path for the reply's target name: only "Target_" and a known frame kind; nothing
    // (logged) for any other text.
    static std::optional<std::string> TargetPath(const std::string& name);
    // The scene model of the current arena for the player's flags.
    static std::string SceneModelPath();

private:
    engine::Routine LoadAssets();
    engine::Routine LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out);
    engine::Routine LoadCJ();
    engine::Routine LoadTarget();
    engine::Routine LoadDistance();
    engine::Routine LoadMan();
    engine::Routine LoadHand();
    engine::Routine LoadArrow();
    engine::GameObject* MakeTarget(const engine::Template& templ, int side, float depth,
                                   const std::string& name);
    std::string ArrowPath() const;
    void ArmArrow(engine::GameObject& object);
    void ShowBattleWindow();
    void Listen(bool on);
    void KillFlight();
    // Targets and markers to the current set's distance.
    void MoveToSetDistance();
    // After a focus gain; waits two frames for the clock keeper's time away.
    engine::Routine JudgeBreak();
    FollowTarget* Follow() const;

    bool listening_ = false;
    bool started_ = false;      // the first frame has run
    bool loadPending_ = false;  // the loading screen entered before the first frame
    engine::Handle<FollowTarget> follow_;
    engine::TweenHandle moveTween_;
    engine::TweenHandle rotateTween_;
};

}  // namespace game
