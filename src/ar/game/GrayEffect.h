#pragma once

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene3d/CameraImageEffect.h"

namespace game {

// The grey camera image of the multi-player AR camera while the local player is popped: every image of the
// camera on its object passes (through the camera's CameraImageEffect, added when missing) through a
// material of `curShader` with "_LuminosityAmount" at `grayScaleAmount` (the renderers' grey-scale shader
// in the layout). Off until the controller switches it on; off for good when the platform has no image
// effects or no shader is set. Main thread only.
class GrayEffect : public engine::Component {
public:
    static constexpr const char* kAmount = engine::CameraImageEffect::kLuminosityAmount;

    std::string curShader;  // set in the layout
    float grayScaleAmount = 1;
    std::shared_ptr<engine::Material> curMaterial;  // made on first use, never saved

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Switch(bool on);
    bool On() const { return Enabled(); }

private:
    engine::Handle<engine::CameraImageEffect> hook_;
    bool unusable_ = false;
};

}  // namespace game
