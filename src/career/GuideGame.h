#pragma once

#include <memory>
#include <string>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

class CombineHand;
class FollowTarget;
class SingleHeroContrl;

// The scene controller of the tutorial, made from "prefab/gamelogic/guideGame": a fixed two-arrow lesson at
// one "Basic" target 12 m away, first without wind, then with wind 2.0 from the left. It takes the career's
// camera places, hand and arrow, but leaves the career's level state, the caches and the deep-link switch
// alone and keeps no arrow count or tasks: the tutorial window ("Guide") paces the steps over the bus.
// Everything it makes is its child and goes with it on "CLOSE_SINGLE". Main thread only.
class GuideGame : public engine::Component {
public:
    static constexpr float kTargetDistance = 12;
    static constexpr float kLessonWind = 2;
    static constexpr const char* kTargetPath = "prefab/Target/Target_Basic";
    static constexpr const char* kHeroPath = "prefab/hero/hero_1";

    engine::Handle<engine::Transform> ShootCamera;
    engine::Vector3 StartPos;
    engine::Vector3 SightPos;
    engine::Vector3 ReadyPos;
    engine::Handle<engine::GameObject> Hero;
    engine::Handle<CombineHand> combine;
    engine::Handle<SingleHeroContrl> contrl;
    engine::Handle<engine::GameObject> cj;
    engine::Handle<engine::GameObject> arrows;  // the one current arrow
    engine::Handle<engine::GameObject> JianBa;
    bool secondArrow = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitGame(const funmsg::Payload&);
    void StartGame(const funmsg::Payload&);
    void OnGameUIEnter(const funmsg::Payload&);
    void OnReady(const funmsg::Payload&);
    void windOver(const funmsg::Payload&);
    void GuideAgain(const funmsg::Payload&);
    void OnCloseSelf(const funmsg::Payload&);
    void Sight();
    void Ruchang();
    void SetArrow();
    void RecordCameraPos();
    void ResetCameraPos();

private:
    engine::Routine LoadAssets();
    engine::Routine LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out);
    engine::Routine LoadScenery();
    engine::Routine LoadTarget();
    engine::Routine LoadDistanceBar();
    engine::Routine LoadHero();
    engine::Routine LoadHand();
    engine::Routine LoadArrow();
    void Arm(engine::GameObject& arrow);
    void SetLessonWind(float wind);
    void Listen(bool on);
    void KillFlyIn();

    bool listening_ = false;
    engine::Handle<FollowTarget> follow_;
    engine::TweenHandle moveTween_;
    engine::TweenHandle rotateTween_;
};

}  // namespace game
