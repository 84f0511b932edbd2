#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// Builds the first-person hand at its first frame: the hand asset's and the equipped bow's skinned meshes
// combined onto the hand's own skeleton, the arrow mounted on the bone "J" and the sight on "miaozhun", with
// a camera anchor "cameraPos" under the sight centre "zhongxindian". Lives on the hand's object "bones".
class CombineHand : public engine::Component {
public:
    static constexpr const char* kHandAsset = "prefab/hero/Hand";

    std::string arrowParentName = "J";
    std::string miaozhunParentName = "miaozhun";
    engine::Handle<engine::Transform> arrowParent;
    engine::Handle<engine::Transform> miaozhunParent;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::GameObject> miaozhun;
    engine::Handle<engine::Transform> zhunxingTrans;
    engine::Handle<engine::Transform> cameraPos;
    // Resource paths of the equipment assets, set by the scene controller before the first frame.
    std::string BowSkin;
    std::string ArrowSkin;
    std::string SightSkin;

    void Start() override { CreateAvtar(); }

    void CreateAvtar();
    void EquipBowArrow();
    void MountEquip(engine::GameObject& root, const std::string& arrowName, const std::string& s);
    void MountMiaozhun(engine::GameObject& root, const std::string& arrowName, const std::string& s);
    // Zero when no arrow is mounted.
    engine::Vector3 GetHandArrowPos() const;
    engine::Transform* GetZhunxing() const { return zhunxingTrans.Get(); }
    engine::Transform* GetCamera() const { return cameraPos.Get(); }
    // Mounts the arrow of ArrowSkin and the sight of SightSkin again in place of the mounted ones (the aiming
    // point and camera anchor then belong to the new sight); nothing when no arrow is mounted.
    void ChangeArrow();
    // After 0.02 s: the arrow shown and put back on its bone at rest, then the hand hidden.
    void ReMountEquip();

private:
    engine::Routine ReMountEquipRoutine();
};

}  // namespace game
