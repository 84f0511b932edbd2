#pragma once

#include <cstdint>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/TriggerListener.h"

namespace game {

class QiqiuPool;

// One balloon of the AR games, worth `score` points (1 blue, 2 yellow, 3 red). Parked (hidden, in its
// pool) -> in play (Begin: live, bobbing in the single-player game) -> popped by an arrow's trigger (Die:
// burst for kBurstSeconds, then parked) ; or parked at once (Unuse). In the multi-player game it rides above
// the player `belongTo`, whose own arrows pass through it, and a pop carries the hit record. Layout parts:
// "render" (its MeshRenderer holds the blue, yellow and red materials, in that order) and "eff" with its
// ParticleSystem; the trigger collider on the root. Main thread only.
class Qiqiu : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kBurstSeconds = 1;
    static constexpr const char* kBoomSound = "AR_BALL_BOOM";

    bool die = true;
    engine::Handle<QiqiuPool> pool;
    std::shared_ptr<engine::Material> mRed;
    std::shared_ptr<engine::Material> mYellow;
    std::shared_ptr<engine::Material> mBlue;
    engine::Handle<engine::GameObject> renderObj;
    engine::Handle<engine::GameObject> effObj;
    engine::Handle<engine::ParticleSystem> par;
    engine::Handle<engine::Collider> trigger;
    int32_t score = 1;
    bool started = false;
    float speed = 0;  // units a second
    float h = 0;      // units of one rise or fall
    float sign = 1;
    float s = 0;
    uint32_t belongTo = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Begin();
    void SetScore(int32_t value);
    void SetOwner(uint32_t id) { belongTo = id; }
    bool IsDie() const { return die; }
    void Die();
    // Gone without burst or score (a player left the multi-player game).
    void SilentDie();
    void Unuse();

private:
    engine::Routine DelayGc();
    void SetTrigger(bool on);
    static int32_t DrawScore();
};

}  // namespace game
