/*
 * Builds the first-person hand and keeps an arrow on its bow. Make hangs the model under the
 * camera, gives it the AR archer with the player's equipment and publishes the hand and its Breath
 * in ARGameConfig. Arm later hands that same Breath to each arrow it takes from the pool, so Make
 * has to run first.
 */
#include "src/ar/game/ArHand.h"

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ArrowPool.h"
#include "src/data/player/UserData.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"

namespace game::ArHand {

ARHeroContrl* Make(const engine::Template& templ, engine::Transform* camera, engine::Handle<CombineHand>& combine) {
    engine::GameObject* object = templ.Instantiate();
    // The hand model carries the career's archer; here only the AR archer acts.
    if (SingleHeroContrl* career = object->GetComponent<SingleHeroContrl>())
        engine::World::Instance().DestroyImmediate(career);
    engine::Transform& t = object->GetTransform();
    t.SetParent(camera, false);
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalPosition(engine::Vector3::zero());
    t.SetLocalScale({1, 1, 1});
    const UserData& user = UserData::GetInstance();
    ARHeroContrl* archer = object->AddComponent<ARHeroContrl>();
    archer->SetEquipInfo(user.GetEquipBowData(), user.GetEquipSightData(), user.GetEquipArrowData());
    ARGameConfig::Hand1 = object;
    // Cleared before the search, so that a model without "bones" does not leave handles to an
    // earlier hand behind.
    ARGameConfig::HandBreath1.Reset();
    combine.Reset();
    if (engine::GameObject* bones = object->FindChild("bones")) {
        ARGameConfig::HandBreath1 = bones->GetComponent<Breath>();
        combine = bones->GetComponent<CombineHand>();
    }
    if (CombineHand* skins = combine.Get()) {
        // The id is appended to the prefix: arrow 3 gives "prefab/arrow/arrow_3".
        skins->ArrowSkin = std::string(kArrowPathPrefix) + std::to_string(user.GetEquipArrow());
        skins->BowSkin = std::string(kBowPathPrefix) + std::to_string(user.GetEquipBow());
        skins->SightSkin = std::string(kSightPathPrefix) + std::to_string(user.GetEquipSight());
    } else {
        engine::Log::Error("ArHand: the hand has no child \"bones\" with a CombineHand; it shows no bow");
    }
    // The hand starts hidden, and whoever called Make has to activate it.
    object->SetActive(false);
    return archer;
}

void Arm(ArrowPool* pool, engine::Handle<ARArrowCotrl>& current, uint32_t owner) {
    if (ARArrowCotrl* old = current.Get(); old && old->OnBow()) old->Die();
    ARArrowCotrl* next = pool ? pool->GetArrow() : nullptr;
    // With no pool or no arrow to lend, `current` still refers to the earlier arrow, even if that
    // one was just parked.
    if (!next) return;
    next->Owner = owner;
    next->HandBreath = ARGameConfig::HandBreath1;
    // Owner and HandBreath are set before Ready, so the arrow has both by the time it is put on
    // the bow.
    next->Ready();
    current = next;
}

}  // namespace game::ArHand
