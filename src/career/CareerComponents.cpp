#include "src/career/CareerComponents.h"

#include "engine/core/Prefab.h"
#include "src/career/SingleGame.h"

namespace game {

void RegisterCareerComponents() { engine::ComponentRegistry::Register<SingleGame>("SingleGame"); }

}  // namespace game
