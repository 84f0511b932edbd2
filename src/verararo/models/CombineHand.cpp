/*
 * Builds the hand in two stages: CreateAvtar combines the hand and bow meshes onto one renderer,
 * then EquipBowArrow hangs the arrow and the sight on bones found by name. The skin paths must be
 * set before Start, which runs both stages. ChangeArrow repeats just the second stage, while
 * ReMountEquip puts the existing arrow back without loading anything. The handles filled while
 * mounting are what the getters read, so they are empty until then.
 */
#include "src/shell/util/TransformExtension.h"
#include "src/verararo/models/CombineHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "src/verararo/models/AvtarCombiner.h"

namespace game {

namespace {

void PlaceAtRest(engine::Transform& t, engine::Transform& parent) {
    // Parented first, because the reset applies to the pose relative to the new parent.
    t.SetParent(&parent, false);
    TransformExtension::ResetTransformLocal(t);
}

}  // namespace

void CombineHand::CreateAvtar() {
    engine::GameObject& self = *GetGameObject();
    AvtarInfo info;
    if (!self.GetComponent<engine::SkinnedMeshRenderer>()) self.AddComponent<engine::SkinnedMeshRenderer>();
    // The hand is collected before the bow, so if both have a renderer of the same name the hand's
    // is kept and the bow's refused.
    AvtarCombiner::GetSkinMeshInfo(kHandAsset, info);
    AvtarCombiner::GetSkinMeshInfo(BowSkin, info);
    AvtarCombiner::Generate(self, info, false);
    self.SetName(self.Name() + "_");
    EquipBowArrow();
}

void CombineHand::EquipBowArrow() {
    // The two mounts do not depend on each other: a missing arrow bone or asset still leaves the
    // sight mounted.
    MountEquip(*GetGameObject(), arrowParentName, ArrowSkin);
    MountMiaozhun(*GetGameObject(), miaozhunParentName, SightSkin);
}

void CombineHand::MountEquip(engine::GameObject& root, const std::string& arrowName, const std::string& s) {
    engine::GameObject* bone = root.FindDeep(arrowName);
    if (!bone) {
        engine::Log::Warning("CombineHand: no bone \"" + arrowName +
                             "\" on the hand; the arrow is not mounted");
        return;
    }
    arrowParent = &bone->GetTransform();
    engine::GameObject* created = AvtarCombiner::CreateAsset(s);
    if (!created) return;
    PlaceAtRest(created->GetTransform(), bone->GetTransform());
    arrow = created;
}

void CombineHand::MountMiaozhun(engine::GameObject& root, const std::string& arrowName,
                                const std::string& s) {
    engine::GameObject* bone = root.FindDeep(arrowName);
    if (!bone) {
        engine::Log::Warning("CombineHand: no bone \"" + arrowName +
                             "\" on the hand; the sight is not mounted");
        return;
    }
    miaozhunParent = &bone->GetTransform();
    engine::GameObject* created = AvtarCombiner::CreateAsset(s);
    if (!created) return;
    engine::Transform& t = created->GetTransform();
    t.SetParent(&bone->GetTransform(), false);
    TransformExtension::ResetTransformLocal(t);
    miaozhun = created;
    // Without the centre the sight stays on the hand, but no aiming point or camera anchor is made
    // for it.
    engine::GameObject* centre = created->FindChild("zhongxindian");
    if (!centre) {
        engine::Log::Error("CombineHand: the sight \"" + s +
                           "\" has no child \"zhongxindian\"; no aiming point");
        return;
    }
    zhunxingTrans = &centre->GetTransform();
    // Made at the world origin, unrotated, and kept there; the aim controller moves it at full draw.
    engine::GameObject* anchor = engine::GameObject::Create("cameraPos");
    anchor->GetTransform().SetParent(&centre->GetTransform(), true);
    // The anchor hangs below the sight, so destroying the sight in ChangeArrow takes it along, and
    // pointers from GetCamera should not be kept across that call.
    cameraPos = &anchor->GetTransform();
}

engine::Vector3 CombineHand::GetHandArrowPos() const {
    engine::GameObject* a = arrow.Get();
    return a ? a->GetTransform().Position() : engine::Vector3::zero();
}

// The sight is mounted again with the arrow; the old one goes first, so the hand never holds two.
void CombineHand::ChangeArrow() {
    engine::GameObject* a = arrow.Get();
    if (!a) return;
    engine::Destroy(a);
    // Emptied by hand because MountEquip leaves the handle alone when the bone or the asset is
    // missing; it would then still refer to the arrow just destroyed.
    arrow.Reset();
    if (engine::GameObject* sight = miaozhun.Get()) engine::Destroy(sight);
    miaozhun.Reset();
    EquipBowArrow();
}

void CombineHand::ReMountEquip() { StartRoutine(ReMountEquipRoutine()); }

engine::Routine CombineHand::ReMountEquipRoutine() {
    // The arrow is restored before the hand is hidden, so it is already in place when the hand is
    // next shown. The hand is hidden even if there is no arrow to restore.
    co_await engine::WaitSeconds{0.02f};
    engine::GameObject* a = arrow.Get();
    engine::Transform* bone = arrowParent.Get();
    if (a && bone) {
        a->SetActive(true);
        PlaceAtRest(a->GetTransform(), *bone);
    }
    GetGameObject()->SetActive(false);
}

}  // namespace game
