/*
 * Hands a grey-scale material to the image hook of the camera on its own object while the
 * component is enabled. Awake finds or adds the hook and leaves the effect off; Switch enables it
 * unless Start found it unusable. LateUpdate passes the material on and OnDisable takes it back.
 */
#include "src/ar/game/GrayEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraImageEffect.h"
#include "engine/scene3d/Material.h"

namespace game {

void GrayEffect::Awake() {
    engine::GameObject& object = *GetGameObject();
    if (object.GetComponent<engine::Camera>()) {
        hook_ = object.GetComponent<engine::CameraImageEffect>();
        if (!hook_) hook_ = object.AddComponent<engine::CameraImageEffect>();
    }
    SetEnabled(false);
}

void GrayEffect::Start() {
    if (engine::CameraImageEffect::Supported() && !curShader.empty() && hook_) return;
    engine::Log::Warning("GrayEffect: no image effects, shader or camera here; the screen stays in colour");
    unusable_ = true;
    SetEnabled(false);
}

void GrayEffect::Switch(bool on) { SetEnabled(on && !unusable_); }

void GrayEffect::LateUpdate() {
    engine::CameraImageEffect* hook = hook_.Get();
    if (!hook || unusable_) return;
    if (!curMaterial) {
        curMaterial = std::make_shared<engine::Material>("GrayEffect (hidden)", curShader);
    }
    // Set on every frame, so a new grayScaleAmount shows without remaking the material.
    curMaterial->SetFloat(kAmount, grayScaleAmount);
    hook->Set(curMaterial);
}

void GrayEffect::OnDisable() {
    curMaterial.reset();
    if (engine::CameraImageEffect* hook = hook_.Get()) hook->Set(nullptr);
}

}  // namespace game
