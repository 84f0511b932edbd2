#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/verararo/models/SkinMeshInfo.h"

namespace game {

// Dresses a third-person archer at its first frame: the equipped bow's skinned meshes combined onto the
// archer's skeleton (materials tinted white), the equipped arrow on the bone "xian", and on request a sight
// on "miaozhun"; it can be re-dressed with another bow, arrow or sight at any time.
class CombineHero : public engine::Component {
public:
    static constexpr const char* kBodyPathPrefix = "prefab/hero/hero_";

    // The body model of a player whose record says `sex` (the login reply's text): "0" and "1" name one;
    // "null", the record's unset value, names one only while a "hero_null" model exists. Any other text
    // names none: nullopt, logged, so an outside text never picks an arbitrary resource path.
    static std::optional<std::string> BodyPath(const std::string& sex);

    bool EquipArrow = true;
    bool combined = false;
    engine::Handle<engine::Transform> myTransform;
    std::string arrowParentName = "xian";
    engine::Handle<engine::GameObject> arrow;
    std::string miaozhunParentName = "miaozhun";
    engine::Handle<engine::Transform> miaozhunParent;
    engine::Handle<engine::GameObject> miaozhun;
    int BowId = 0;                              // bow category whose effect is shown; set by the creator
    engine::Handle<engine::Transform> effRoot;  // from the model asset
    AvtarInstanceInfo avtarInfo;
    engine::Handle<engine::GameObject> effGO;

    void Start() override;

    void CombineBody();
    void RefreshEquip(int id);
    void EquipBowArrow();
    void MountEquip(engine::GameObject& root, const std::string& arrowName);
    void MountMiaozhun(const std::string& s);
    void RefreshMiaozhun(const std::string& s);
    void RefreshArrow();
    void EnbaleArrow(bool show);
    engine::Vector3 GetHandArrowPos() const;
    engine::Transform* GetHandArowTransform() const;
    bool Combined() const { return combined; }
    void ResetHeroToSetupPos() {}

private:
    void MountEffect();
    void Dress(int bowCategory);
};

}  // namespace game
