#include "src/platform/ar/ArSessionCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene3d/Camera.h"
#include "src/platform/ar/ArSessionService.h"

namespace game {

void ArSessionCamera::Awake() { ArSessionService::Instance().Track(GetTransform()); }

void ArSessionCamera::OnEnable() {
    // Another camera on the screen would draw the same world from where it stands over the device's view.
    const engine::Camera* own = GetGameObject()->GetComponent<engine::Camera>();
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
        if (camera == own || !camera->TargetTexture().empty()) continue;
        camera->SetEnabled(false);
        stoodDown_.emplace_back(camera);
    }
}

void ArSessionCamera::Update() { ArSessionService::Instance().Tick(engine::Time::DeltaTime()); }

void ArSessionCamera::OnDisable() {
    for (const engine::Handle<engine::Camera>& camera : stoodDown_)
        if (engine::Camera* back = camera.Get()) back->SetEnabled(true);
    stoodDown_.clear();
}

}  // namespace game
