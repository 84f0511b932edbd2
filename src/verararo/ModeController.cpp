/*
 * Static steps with no state of their own: entering a mode clears shared caches, the main camera
 * is claimed through one FollowTarget, and a template load runs as a routine that reports an empty
 * result.
 */
#include "src/verararo/ModeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/aim/FollowTarget.h"

namespace game {

void ModeController::EnterMode() {
    SDKManager::SetChallengeEnable(false);
    UserData::GetInstance().ClearTextureCacha();
    ResourcesManager::RemoveAll();
}

FollowTarget* ModeController::TakeShotCamera(engine::Handle<engine::Transform>& shootCamera, const char* who) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error(std::string(who) + ": no main camera; the game has no shot camera");
        return nullptr;
    }
    // Written only after the camera check, so a failed call leaves the caller's handle as it was.
    shootCamera = &camera->GetTransform();
    // One shot camera only: a second would answer every camera return twice.
    FollowTarget* shot = camera->GetGameObject()->GetComponent<FollowTarget>();
    return shot ? shot : camera->GetGameObject()->AddComponent<FollowTarget>();
}

// The strings come by value so the routine keeps them across its suspension; `out` is a plain
// pointer and must stay valid until the load ends.
engine::Routine ModeController::LoadTemplate(std::string who, std::string path,
                                             std::shared_ptr<engine::Template>* out) {
    engine::Routine load = ResourcesManager::LoadTemplate(path, out);
    co_await std::move(load);
    if (!*out)
        engine::Log::Warning(who + ": \"" + path + "\" yields no object; that part of the scene is left out");
}

}  // namespace game
