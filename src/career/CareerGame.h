#pragma once

#include <functional>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"
#include "src/verararo/ModeGame.h"

namespace game {

class CombineHand;
class SingleHeroContrl;

// What the scene controllers of a career level (SingleGame) and of the tutorial (GuideGame) share: the shot
// camera's places and its fly-in, the archer seen during it, the first-person hand equipped from the
// player's record, its arrows against the config's current target, the step to the line and the reset after
// each shot. Both close on "CLOSE_SINGLE". Main thread only.
class CareerGame : public ModeGame {
public:
    static constexpr const char* kBarPath = "prefab/Target/DistanceBar";
    static constexpr const char* kHandPath = "prefab/hero/bones";
    static constexpr const char* kArrowPathPrefix = "prefab/arrow/arrow_";
    static constexpr float kFlyInSeconds = 1.5f;
    // The shot camera's places: start of the fly-in, its end, the first-person view; start orientation.
    static constexpr engine::Vector3 kStartPos{6.95f, 1.25f, -1.01f};
    static constexpr engine::Vector3 kSightPos{-0.65f, 1.49f, -3.15f};
    static constexpr engine::Vector3 kReadyPos{0.04f, 1.6917f, -0.3627f};
    static constexpr engine::Vector3 kStartEuler{9.88f, -15.7f, 0};

    engine::Vector3 StartPos;
    engine::Vector3 SightPos;
    engine::Vector3 ReadyPos;
    engine::Handle<engine::GameObject> Hero;
    engine::Handle<CombineHand> combine;
    engine::Handle<SingleHeroContrl> contrl;

    // The first frame places the shot camera at the start of the fly-in.
    void Start() override;
    void RecordCameraPos();
    void ResetCameraPos();
    // The player at the line: the camera in the first-person view, the archer hidden, the hand shown.
    virtual void Ruchang();
    // The wind is shown: the player may shoot.
    void OnWindAnimOver(const funmsg::Payload& data) override;

protected:
    explicit CareerGame(const char* name);

    // The distance marker from kBarPath reading `meters`, under the controller, moved by `shift`.
    engine::Routine LoadDistanceBar(int meters, engine::Vector3 shift);
    engine::Routine LoadHand();
    // The first arrow of the equipped category, armed, to `KeepArrow`.
    engine::Routine LoadArrow();
    // A next arrow of the equipped category, armed; null, logged, without its resource.
    engine::GameObject* NewArrow();
    virtual void KeepArrow(engine::GameObject& arrow) = 0;
    // The 1.5 s fly-in of the shot camera to `SightPos` and level orientation, then `arrived` while the
    // controller lives; at once without a shot camera.
    void FlyIn(std::function<void()> arrived);
    // After a shot: the camera's framing and the archer's pose back, the archer unready.
    void ResetAfterShot();
    void StopCamera() override;

private:
    void MountHand(engine::GameObject& hand);
    // Gives `object` its flight against the config's target and hand, hides it and makes it the current arrow.
    static void ArmArrow(engine::GameObject& object);

    engine::TweenHandle moveTween_;
    engine::TweenHandle rotateTween_;
};

}  // namespace game
