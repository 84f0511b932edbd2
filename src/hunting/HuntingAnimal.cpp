#include "src/hunting/HuntingAnimal.h"

#include "src/hunting/HuntingGame.h"

namespace game {

void HuntingAnimal::Init(HuntingGame& hunting, const HuntingAnimalConfig& animal, int id) {
    huntingGame = &hunting;
    config = animal;
    index = id;
}

}  // namespace game
