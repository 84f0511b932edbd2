#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/ArrowLevel.h"
#include "src/data/BowLevel.h"
#include "src/data/SightLevel.h"

namespace engine {
class Transform;
}

namespace game {

class Breath;
class HuntingGame;

// The computer hunter of a hunting match, on the root of its hand model (the hand is the child "bones"). The
// match controller gives it the opponent's equipment and itself, and readies it for each shot cycle; the
// choice of animal, the aim and the shot come with the hunter itself. Seconds of game time. Main thread only.
class HuntingAIHeroContrl : public engine::Component {
public:
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    engine::Handle<HuntingGame> huntingGame;
    bool canOp = false;  // the hunter may act
    bool first = true;   // the draw of the current cycle has not started
    float counter = 0;   // seconds since the cycle began
    BowLevel equipBow;
    SightLevel equipSight;
    ArrowLevel equipArrow;

    void Awake() override;

    void SetHuntingGame(HuntingGame& hg);
    // Called by the controller right after creating the hand, before its first frame.
    void SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow);
    // A new shot cycle begins.
    void Ready();
    // Model unrotated in the world, hand idle.
    void ResetPos();
};

}  // namespace game
