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

// The player's first-person archer in a hunting match, on the root of the hand model (the hand itself is
// its child "bones"). The match controller gives it the equipment and lets it act (`canOp`) when play starts
// and after every shot; drawing, aiming and shooting by touch come with the archer itself. Main thread only.
class HuntingHeroContrl : public engine::Component {
public:
    engine::Handle<engine::Transform> myTransform;
    engine::Handle<Breath> hand;
    bool canOp = false;  // the player may act
    BowLevel equipBow;
    SightLevel equipSight;
    ArrowLevel equipArrow;

    void Awake() override;

    // Called by the controller right after creating the hand, before its first frame.
    void SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow);
    void Ready() { canOp = true; }
    // The hand back to idle; the aim stays where the last shot left it.
    void ResetPos();
};

}  // namespace game
