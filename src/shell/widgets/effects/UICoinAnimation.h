#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/Ease.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// The coin fly: the coin pictures burst from a point along random curves into a counter. The first arrival
// sends "Msg_FirstArrive" (payload: `spawnDuration`, a float) and the end of the flight "Msg_AllArrive" (no
// payload), each once per flight; a widget disabled before "Msg_AllArrive" went out for its latest flight
// (or that never flew) sends it then, so a waiting window always goes on. Coin positions are in the widget's
// local space; a coin's size is its local scale. Game time; main thread only.
class UICoinAnimation : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> childImgs;  // the coins
    float spawnDuration = 1;                               // later coins start within this many seconds
    engine::Vector2 radiusRange{100, 200};                 // distance of a coin's curve point from the start
    engine::Vector2 angleRange{0, 360};                    // degrees of a coin's curve point
    float moveDuraiton = 1;                                // seconds of one coin's flight
    std::shared_ptr<engine::AudioClip> reachSound;         // played at each arrival; optional
    std::optional<engine::Ease> easeType;                  // unset: the tween default

    void Awake() override;
    void OnDisable() override;

    // Sets every coin's picture; then, only while the widget is active and enabled, flies the coins from the
    // world point spawnPos to the world point destPos, each ending at endSize. A new flight replaces a
    // running one. With `destroy` the widget's object goes one frame after the flight.
    void Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos, engine::Vector3 destPos,
                 engine::Vector3 endSize);
    // First sets every coin's size to startSize (active or not).
    void Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos, engine::Vector3 destPos,
                 engine::Vector3 startSize, engine::Vector3 endSize);
    // Also replaces radiusRange, for this and later flights.
    void Animate(bool destroy, const std::string& sprite, engine::Vector3 spawnPos, engine::Vector3 destPos,
                 engine::Vector2 radiusRange, engine::Vector3 startSize, engine::Vector3 endSize);
    void SetSprite(const std::string& sprite);

    bool firstReach() const { return firstReach_; }
    bool sendAllArrived() const { return sendAllArrived_; }

private:
    void StopFlight();
    void Arrive(const engine::Handle<engine::Image>& coin);
    void SendAllArrive();
    engine::Routine Fly(bool destroy);

    bool firstReach_ = false;
    bool sendAllArrived_ = false;
    engine::SequenceHandle pathSeq_;
    engine::SequenceHandle sizeSeq_;
    engine::RoutineHandle flight_;
};

}  // namespace game
