#pragma once

#include <functional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/aim/ArcherEquip.h"

namespace game {

class Breath;
class HuntingAnimal;
class HuntingGame;

// The computer hunter of a hunting match, on the root of its hand model (the hand is the child "bones"). Each
// cycle it draws `pullTime` seconds in and shoots `readyTime` seconds in (a uniform draw from the reply's
// `aiShootTime` range after every shot): at an animal in view (half the reply's `angle` either side of +z,
// two or more of its "AIPoints" seen from the AI's stand point), near ones more likely, half the time the one
// it wounded last; one metre high when a roll beats the reply's `winRate`. An attack on it pushes the next
// shot back; "Msg_HuntingGameOver" stops it for good. The controller readies it for each cycle.
//
// Bus: hears "Msg_HuntingAIHitAnimal" (the animal's engine::Handle<engine::GameObject>),
// "Msg_HuntingAnimalATK" (int, the attacked hunter) and "Msg_HuntingGameOver"; sends
// "Msg_HuntingIsPlayerOrAI" (2), "Msg_HitPos" (the aim point), "Msg_Shoot" and "Msg_HuntingAIReady". Metres,
// seconds of game time. Main thread only.
class HuntingAIHeroContrl : public engine::Component, public ArcherEquip {
public:
    static constexpr float kPointRayLength = 400;  // metres the view rays to the aim points reach
    static constexpr float kMissHeight = 1;        // metres above the aim point of a shot meant to miss

    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    engine::Handle<HuntingGame> huntingGame;
    bool canOp = false;     // the hunter may act
    bool first = true;      // the draw of the current cycle has not started
    float readyTime = 4;    // seconds from the start of a cycle to the shot
    float counter = 0;      // seconds since the cycle began; an attack can make it negative
    float pullTime = 0.5f;  // seconds from the start of a cycle to the draw
    engine::Handle<engine::GameObject> hitAnimal;  // struck by the AI's last surviving hit
    bool notFoundAni = false;                      // the last search found no target
    bool gameOver = false;
    // The hunter's draws: integers in [min, max) and decimals in [min, max]. The game's generator unless a
    // test puts its own.
    std::function<int(int, int)> randomInt;
    std::function<float(float, float)> randomFloat;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetHuntingGame(HuntingGame& hg);
    // A new `readyTime` from the reply's `aiShootTime`; the old one stays, logged, when that does not read as
    // two numbers.
    void SetReadyTime();
    // A new shot cycle begins.
    void Ready();
    // The match is over: no further action.
    void UnReady(const funmsg::Payload& ob);
    // Model unrotated in the world, hand idle.
    void ResetPos();
    // Picks and aims; `notFoundAni` tells whether there was a target.
    void RayTest();
    void Shoot();
    // The aim point; (0, 0, 0) without a target.
    engine::Vector3 GetAIShootFinalPositon();
    HuntingAnimal* GetAIShootAnimal();
    std::vector<HuntingAnimal*> GetAICanShootList();
    void AIHitAnimal(const funmsg::Payload& ob);
    void AnimalATK(const funmsg::Payload& ob);

private:
    int RandomInt(int min, int max);
    float RandomFloat(float min, float max);
    void Listen(bool on);

    bool listening_ = false;
};

}  // namespace game
