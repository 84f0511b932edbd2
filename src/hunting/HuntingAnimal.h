#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/HuntingAnimalConfig.h"

namespace game {

class HuntingGame;

// An animal of a hunting match, on the root of its model. The match controller attaches it and gives it its
// controller, its own copy of its table row and its index, the key under which the controller keeps it and
// which it names when it leaves the match. Wandering, fleeing, hits and death come with the animal itself.
// Main thread only.
class HuntingAnimal : public engine::Component {
public:
    engine::Handle<HuntingGame> huntingGame;
    HuntingAnimalConfig config;  // `hp` is the animal's current hit points
    int index = -1;

    // Once, right after the component is added.
    void Init(HuntingGame& hunting, const HuntingAnimalConfig& animal, int id);
};

}  // namespace game
