#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Breath;

// The arrow of either hunter in a hunting match, on the arrow model's root. The match controller makes one
// for each shot, parks it below the map and sets whose hand launches it and how fast it flies; the flight
// comes with the arrow itself. Main thread only.
class HuntingArrowCotrl : public engine::Component {
public:
    engine::Handle<Breath> HandBreath;  // the shooter's hand: its mounted arrow is the launch point
    int PlayerIndex = 1;                // 1 the player, 2 the AI hunter
    float speed = 20;                   // metres per second

    void SetSpeed(float sp) { speed = sp; }
    float GetSpeed() const { return speed; }
};

}  // namespace game
