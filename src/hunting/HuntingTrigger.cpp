/*
 * Stops hunting arrows that enter the trigger volume and ignores other objects.
 */
#include "src/hunting/HuntingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "src/hunting/HuntingArrowCotrl.h"

namespace game {

HuntingArrowCotrl* HuntingTrigger::ArrowOf(engine::GameObject& object) {
    // The name is tested before the component lookup; an object with the prefix but without the
    // component still gives null, so the caller must test the result.
    if (!object.Name().starts_with(kArrowNamePrefix)) return nullptr;
    return object.GetComponent<HuntingArrowCotrl>();
}

void HuntingTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = *other.GetGameObject();
    engine::Log::Info("HuntingTrigger: " + object.Name());
    if (HuntingArrowCotrl* arrow = ArrowOf(object)) arrow->StopArrow(true);
}

}  // namespace game
