/*
 * Makes one call register the components of UI, animation, audio, physics and 3D scenes, by
 * running each area's own registration in turn.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene3d/Scene3dComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterScene3dComponents();
}

}  // namespace engine
