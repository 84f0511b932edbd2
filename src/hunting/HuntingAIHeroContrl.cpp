#include "src/hunting/HuntingAIHeroContrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/hunting/HuntingGame.h"
#include "src/verararo/Breath.h"

namespace game {

void HuntingAIHeroContrl::Awake() {
    myTransform = &GetTransform();
    if (engine::GameObject* bones = GetGameObject()->FindChild("bones")) hand = bones->GetComponent<Breath>();
    if (!hand) engine::Log::Error("HuntingAIHeroContrl: the hand has no child \"bones\" with a Breath");
}

void HuntingAIHeroContrl::SetHuntingGame(HuntingGame& hg) { huntingGame = &hg; }

void HuntingAIHeroContrl::SetEquipInfo(const BowLevel& bow, const SightLevel& sight,
                                       const ArrowLevel& arrow) {
    equipBow = bow;
    equipSight = sight;
    equipArrow = arrow;
}

void HuntingAIHeroContrl::Ready() {
    counter = 0;
    canOp = true;
    first = true;
}

void HuntingAIHeroContrl::ResetPos() {
    GetTransform().SetRotation(engine::Quaternion::identity());
    if (Breath* h = hand.Get()) h->Idle();
}

}  // namespace game
