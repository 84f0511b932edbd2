#include "src/hunting/HuntingHeroContrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/verararo/Breath.h"

namespace game {

void HuntingHeroContrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    if (!hand) engine::Log::Error("HuntingHeroContrl: the hand has no child \"bones\" with a Breath");
}

void HuntingHeroContrl::SetEquipInfo(const BowLevel& bow, const SightLevel& sight, const ArrowLevel& arrow) {
    equipBow = bow;
    equipSight = sight;
    equipArrow = arrow;
}

void HuntingHeroContrl::ResetPos() {
    if (Breath* h = hand.Get()) h->Idle();
}

}  // namespace game
