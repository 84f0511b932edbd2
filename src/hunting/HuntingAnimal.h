#pragma once

#include <memory>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerListener.h"
#include "src/data/tables/HuntingAnimalConfig.h"
#include "src/hunting/FSMSystem.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class HuntingArrowCotrl;
class HuntingGame;

// An animal of a hunting match, on the root of its model beside its trigger volume. The match controller
// attaches it and gives it its controller, its own copy of its table row and its index, the key under which
// the controller keeps it and which it names when it leaves the match. It wanders under its state machine,
// takes hits from both hunters' arrows with a damage rule that falls off beyond the shooter's bow range,
// dies and scores the kill for the shooter's side, alarms the animals around it
// ("Msg_HuntingCheckFrightened", dispatched synchronously: every other animal reacts inside the hit) and
// breaks its charge off when an attack on the hunter it is angry at has landed. Metres, seconds. Main thread
// only.
class HuntingAnimal : public engine::Component, public engine::TriggerListener {
public:
    static constexpr const char* kSkinPathPrefix = "HuntingSkin/";
    static constexpr const char* kHitClip = "hitbody";

    FSMSystem fsmsystem;
    engine::Handle<engine::GameObject> blood;  // the hit-point bar, BloodCanvas/Slider
    engine::Handle<engine::Slider> bloodSlider;
    engine::Handle<engine::GameObject> tanHao;  // the alarm sign
    engine::Handle<engine::AudioSource> _audio;
    engine::Handle<engine::AudioSource> _audioHit;
    bool isInited = false;
    engine::Handle<HuntingGame> huntingGame;
    HuntingAnimalConfig config;  // `hp` is the animal's current hit points
    int index = -1;
    int maxHP = 0;
    int angerIndex = 0;     // the hunter it is angry at: 1 the player, 2 the AI hunter
    bool isSender = false;  // its own alarm is under way

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Once, right after the component is added. Without a controller (null) the stand points come from
    // HuntingGameConfig and there is no escape point.
    void Init(HuntingGame* hunting, const HuntingAnimalConfig& animal, int id);
    void SetSkin();
    void InitFSM();
    // The damage and the reaction to the arrow `other`, which has been stopped.
    void HitEvent(HuntingArrowCotrl& other);
    void CheckFrightened(const funmsg::Payload& ob);
    void AnimalATK(const funmsg::Payload& ob);
    StateID GetCurrentStateID() const { return fsmsystem.CurrentStateID(); }
    engine::Vector3 GetPlayerPosition(int playerIndex) const;
    // A random escape point of the map; the animal's own position, logged, when the map has none.
    engine::Vector3 GetRandomEscape() const;
    void SetBlood(int _hp);

    void PlayHitMusic();
    void PlayDeathMusic();
    void PlayMusic();
    void PlayRunMusic();

    // The damage of one hit: `atk` less its fall-off beyond `range` metres, never below 0.
    static int Damage(int atk, double range, float distance);

private:
    // The attack and bow range of the shooter's equipment: the player's own, or the opponent's of the reply.
    static void ShooterAttack(int shooter, int& atk, double& range);
    // Flee (an animal that does not attack) or charge `hunter`, alarm sign shown.
    void React(int hunter);
    void PlayOn(engine::AudioSource* source, const std::string& clip, float volume, const char* logPrefix);
    void Listen(bool on);

    bool listening_ = false;
};

}  // namespace game
