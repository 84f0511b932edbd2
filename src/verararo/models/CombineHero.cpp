/*
 * Dresses the archer on its own skeleton: Start mounts the bow effect, then combines the bow's
 * mesh and mounts the arrow. BowId selects the effect, while the first bow mesh and the arrow come
 * from UserData; RefreshEquip later uses its id for both effect and mesh. Dress is the step shared
 * by the first build and each change of bow. The Refresh methods destroy the old object and empty
 * its handle before mounting, since a mount that finds nothing leaves the handle as it was.
 */
#include "src/shell/util/TransformExtension.h"
#include "src/verararo/models/CombineHero.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "src/data/player/UserData.h"
#include "src/verararo/models/AvtarCombiner.h"

namespace game {

// "0" and "1" are accepted without looking for the asset, "null" only if a body asset exists under
// that name. Any other text, such as "2", gives no path, and the caller has to cope without a
// body.
std::optional<std::string> CombineHero::BodyPath(const std::string& sex) {
    const std::string path = kBodyPathPrefix + sex;
    if (sex == "0" || sex == "1") return path;
    if (sex == "null" && engine::Resources::Load<engine::Template>(path)) return path;
    engine::Log::Warning("CombineHero: the player's sex \"" + sex +
                         "\" names no archer body (\"0\" or \"1\"); the player is shown without one");
    return std::nullopt;
}

void CombineHero::Start() {
    // Set before CombineBody, because EquipBowArrow searches for the arrow bone from this
    // transform.
    myTransform = &GetTransform();
    MountEffect();
    CombineBody();
}

void CombineHero::MountEffect() {
    // The same limit as in CreateBowEffect: 121 has no effect, 122 is the first that may have one.
    if (BowId <= 121) return;
    engine::GameObject* eff = AvtarCombiner::CreateBowEffect(BowId);
    if (!eff) return;
    engine::Transform* parent = effRoot.Get();
    if (!parent) {
        engine::Log::Warning("CombineHero: the archer has no effect root; the bow effect sits on the archer");
        parent = &GetTransform();
    }
    eff->GetTransform().SetParent(parent, false);
    effGO = eff;
}

void CombineHero::Dress(int bowCategory) {
    engine::GameObject& self = *GetGameObject();
    // Without this the previous bow's renderers would be drawn along with the new ones, and a new
    // renderer with an old name would be refused.
    avtarInfo.info.skmr.clear();
    if (!self.GetComponent<engine::SkinnedMeshRenderer>()) self.AddComponent<engine::SkinnedMeshRenderer>();
    AvtarCombiner::GetSkinMeshInfo("prefab/bow/gong_" + std::to_string(bowCategory), avtarInfo.info);
    // The materials are tinted white here, unlike on the first-person hand. Generate returns the
    // object it was given, so go refers to this archer.
    avtarInfo.go = &AvtarCombiner::Generate(self, avtarInfo.info, true);
    // Each dressing adds another underscore, so the object cannot be found by a fixed name after a
    // change of bow.
    self.SetName(self.Name() + "_");
}

void CombineHero::CombineBody() {
    avtarInfo = AvtarInstanceInfo();
    Dress(UserData::GetInstance().GetEquipBow());
    EquipBowArrow();
}

// Changes the effect and the bow mesh; the mounted arrow and sight stay as they are.
void CombineHero::RefreshEquip(int id) {
    BowId = id;
    if (engine::GameObject* old = effGO.Get()) engine::Destroy(old);
    effGO.Reset();
    MountEffect();
    Dress(BowId);
}

void CombineHero::EquipBowArrow() {
    // Has to be set before Start for the archer to get an arrow in the first build.
    if (!EquipArrow) return;
    engine::Transform* t = myTransform.Get();
    MountEquip(t ? *t->GetGameObject() : *GetGameObject(), arrowParentName);
}

void CombineHero::MountEquip(engine::GameObject& root, const std::string& arrowName) {
    engine::Log::Info("MountEquip------" + arrowName);
    const std::string path = "prefab/arrow/arrow_" + std::to_string(UserData::GetInstance().GetEquipArrow());
    // Each bone with this name gets an arrow of its own. A missing asset ends the loop at once, as
    // the path is the same for all of them.
    for (engine::GameObject* bone : root.FindAllDeep(arrowName)) {
        engine::Log::Info("MountEquip1111------");
        engine::GameObject* created = AvtarCombiner::CreateAsset(path);
        if (!created) return;
        engine::Transform& t = created->GetTransform();
        t.SetParent(&bone->GetTransform(), false);
        t.SetLocalPosition(engine::Vector3::zero());
        // The stored components (0, -90, 0, 0) normalise to a half turn about y; a further quarter turn
        // about the arrow's own y leaves it at 270 degrees.
        t.SetLocalRotation(engine::Quaternion{0, -90, 0, 0});
        t.Rotate(engine::Vector3{0, 90, 0}, engine::Space::Self);
        t.SetLocalScale(engine::Vector3::one());
        combined = true;
        arrow = created;
    }
}

void CombineHero::MountMiaozhun(const std::string& s) {
    engine::GameObject* bone = GetGameObject()->FindDeep(miaozhunParentName);
    // A model without the sight bone is passed over silently, and both sight handles stay as they
    // are.
    if (!bone) return;
    engine::GameObject* created = AvtarCombiner::CreateAsset(s);
    if (!created) return;
    engine::Transform& t = created->GetTransform();
    t.SetParent(&bone->GetTransform(), false);
    TransformExtension::ResetTransformLocal(t);
    miaozhunParent = &bone->GetTransform();
    miaozhun = created;
}

void CombineHero::RefreshMiaozhun(const std::string& s) {
    if (engine::GameObject* old = miaozhun.Get()) engine::Destroy(old);
    miaozhun.Reset();
    MountMiaozhun(s);
}

void CombineHero::RefreshArrow() {
    if (engine::GameObject* old = arrow.Get()) engine::Destroy(old);
    arrow.Reset();
    EquipBowArrow();
}

// Hides the arrow instead of destroying it, so it keeps its place on the bone and can be shown
// again without a load.
void CombineHero::EnbaleArrow(bool show) {
    if (engine::GameObject* a = arrow.Get()) a->SetActive(show);
}

engine::Vector3 CombineHero::GetHandArrowPos() const {
    engine::GameObject* a = arrow.Get();
    return a ? a->GetTransform().Position() : engine::Vector3::zero();
}

// Null when there is no arrow, whereas GetHandArrowPos answers zero. The transform belongs to the
// mounted arrow, so fetch it again after RefreshArrow.
engine::Transform* CombineHero::GetHandArowTransform() const {
    engine::GameObject* a = arrow.Get();
    return a ? &a->GetTransform() : nullptr;
}

}  // namespace game
