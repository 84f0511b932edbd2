/*
 * Supplies the shared duel set-up with what the online match needs: scenery, music, target, the
 * opponent's kit and the two archers. Nearly everything comes from the match reply through Plan,
 * which hands out the stored object itself, so corrections made here are seen by later readers
 * such as the battle window.
 */
#include "src/duel/online/OnlineStaging.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/verararo/models/CombineHero.h"

namespace game {

namespace {

constexpr float kOnlineOppDressDelay = 0.05f;
constexpr float kOnlineHeroSide = 7;
constexpr float kOnlineHeroForward = 2.5f;

}  // namespace

PvpData& OnlineStaging::Plan() {
    if (!OneVsOneGameConfig::resData) {
        engine::Log::Error("OneVsOneGame: no accepted match reply; the duel is set up from defaults");
        // Stored, not just returned: later calls find these defaults, so the error is logged once
        // and edits through the reference last.
        OneVsOneGameConfig::resData = PvpCondom{};
    }
    return OneVsOneGameConfig::resData->data;
}

int OnlineStaging::Arena() {
    // The chosen entry wins; without one the plain entry number stands in for the arena id.
    return OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : OneVsOneGameConfig::pvpEntry;
}

int OnlineStaging::SceneryId() const {
    return UserData::GetInstance().asymmetric ? OneVsOneGameConfig::sceneId : ArenaId();
}

int OnlineStaging::MusicId() const { return OneVsOneGameConfig::pvpEntry; }

std::optional<TargetData> OnlineStaging::MatchTarget() const { return Plan().target; }

void OnlineStaging::TargetNamed(const std::string& name) { Plan().target.name = name; }

// Although const, this writes the validated ids back into the reply. LoadMan and the battle
// window's OpponentItems read them from there, so they get the corrected ids once this has run.
std::optional<DuelStaging::Kit> OnlineStaging::Opponent() const {
    OppInfoData& opp = Plan().opp_info;
    const GameData& data = GameData::GetInstance();
    opp.equip_bow = data.ValidBow(opp.equip_bow);
    opp.equip_arrow = data.ValidArrow(opp.equip_arrow);
    opp.equip_sight = data.ValidSight(opp.equip_sight);
    return Kit{opp.equip_bow, opp.equip_arrow, opp.equip_sight};
}

engine::Routine OnlineStaging::LoadMan() {
    std::shared_ptr<engine::Template> templ;
    // With no body path, or a load that brings nothing, the player's archer is left out and the
    // opponent's is still made.
    if (std::optional<std::string> body = CombineHero::BodyPath(UserData::GetInstance().Sex))
        co_await Load(*body, &templ);
    if (templ) {
        if (engine::GameObject* hero = DuelSteps::Place(*templ, Parent())) {
            hero->SetActive(true);
            engine::Transform& t = hero->GetTransform();
            // Added to the model's own position: two models authored at x 0 end up at -7 and 7,
            // facing sides of the arena 14 apart.
            t.SetLocalPosition(t.LocalPosition() + engine::Vector3{-kOnlineHeroSide, 0, kOnlineHeroForward});
            Hero1 = hero;
        }
    }
    // Emptied so that a failed second load leaves nothing, instead of placing the player's body
    // again as the opponent.
    templ.reset();
    co_await Load(CombineHero::kBodyPathPrefix + std::to_string(engine::Random::Range(0, 2)), &templ);
    if (!templ) co_return;
    engine::GameObject* opp = DuelSteps::Place(*templ, Parent());
    if (!opp) co_return;
    opp->SetActive(true);
    engine::Transform& t = opp->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3{kOnlineHeroSide, 0, kOnlineHeroForward});
    Hero2 = opp;
    co_await engine::WaitSeconds{kOnlineOppDressDelay};
    // Fetched again through the handle, because the opponent may have been destroyed during the
    // wait and the raw pointer would then dangle.
    engine::GameObject* dressed = Hero2.Get();
    if (CombineHero* dress = dressed ? dressed->GetComponent<CombineHero>() : nullptr)
        dress->RefreshEquip(Plan().opp_info.equip_bow);
}

}  // namespace game
