/*
 * Builds the scene for the shooting tests: item tables, a tagged camera, the hero with bow, arrow
 * and sight, and targets on the layer the ray strikes. SetUp must come first, because SpawnHero
 * takes the equipped items from the tables filled there. Targets and duel distances are added as a
 * test needs them.
 */
#include "tests/src/verararo/ShotRig.h"

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/VerararoComponents.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/targets/Target.h"

namespace verararo_test {

void ShotRig::SetUp() {
    GameTest::SetUp();
    game::RegisterVerararoComponents();
    engine::Layers::SetLayerName(8, "Target");
    auto& data = game::GameData::GetInstance();
    data.BowLevelDic[10101] = game::BowLevel{.id = 10101, .cate_id = 101, .pull_speed = kPullSpeed};
    data.ArrowLevelDic[20101] = game::ArrowLevel{.id = 20101, .cate_id = 201, .defend = 20};
    data.SightLevelDic[30101] = game::SightLevel{.id = 30101, .cate_id = 301, .zoom = kZoom};
    // Owned items are keyed by category and name a level id, which must exist in the level tables
    // above: 101 leads to bow 10101.
    data.OwnItemDic[101] = game::OwnItem{10101, 0, 101};
    data.OwnItemDic[201] = game::OwnItem{20101, 0, 201};
    data.OwnItemDic[301] = game::OwnItem{30101, 0, 301};

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0.08f, -1});
    camera = cam->AddComponent<engine::Camera>();
}

// Fills up to four sets by repeating the last distance: {20, 30, 50} becomes 20, 30, 50, 50. An
// empty list stays empty. Init comes last, after the reply is stored.
void ShotRig::SetDuelDistances(const std::vector<float>& distances) {
    game::PvpCondom reply;
    reply.code = "200";
    for (float d : distances) reply.data.status.push_back({d, 0});
    while (!distances.empty() && reply.data.status.size() < 4) reply.data.status.push_back({distances.back(), 0});
    game::OneVsOneGameConfig::resData = reply;
    game::OneVsOneGameConfig::GetInstance().Init();
}

void ShotRig::SpawnHero(int bowCategory) {
    auto templ = engine::Resources::Load<engine::Template>("prefab/hero/bones");
    ASSERT_NE(templ, nullptr);
    hero = templ->Instantiate();
    ctrl = hero->GetComponent<game::SingleHeroContrl>();
    ASSERT_NE(ctrl, nullptr);
    engine::GameObject* bones = hero->FindChild("bones");
    breath = bones->GetComponent<game::Breath>();
    combine = bones->GetComponent<game::CombineHand>();
    // The skins are set before the Step at the end, the hero's first frame.
    combine->BowSkin = "prefab/bow/gong_" + std::to_string(bowCategory);
    combine->ArrowSkin = "prefab/arrow/arrow_201";
    combine->SightSkin = "prefab/miaozhun/maozhun_301";
    auto& user = game::UserData::GetInstance();
    // A copy, so the changed category reaches the controller but not the item tables.
    game::BowLevel bow = user.GetEquipBowData();
    bow.cate_id = bowCategory;
    ctrl->SetEquipInfo(bow, user.GetEquipSightData(), user.GetEquipArrowData());
    Step(1);
}

bool ShotRig::DrawToFullAim(engine::Vector2 at) {
    // Listens before the pointer goes down, so the message can't be missed. The pointer is still
    // down on return, and the test decides when to release it.
    BusRecorder aim({"Msg_AimPos"});
    engine::Input::PointerDown(at);
    return testing_support::FrameDriver::RunUntil([&] { return aim.Saw("Msg_AimPos"); }, 300);
}

game::Target* ShotRig::MakeTarget(engine::Vector3 centre, int playerIndex) {
    engine::GameObject* object = engine::GameObject::Create("Target");
    object->GetTransform().SetPosition(centre);
    object->SetLayer(8);
    auto* box = object->AddComponent<engine::BoxCollider>();
    // The box is 0.1 deep, so a ray along +z strikes it 0.05 before the centre.
    box->SetSize({4, 4, 0.1f});
    auto* target = object->AddComponent<game::Target>();
    target->PlayerIndex = playerIndex;
    // The ring is left at the object's own origin, so grades are measured from the given centre.
    engine::GameObject* ring = engine::GameObject::Create("center", object);
    target->TargetCenterTrans.emplace_back(&ring->GetTransform());
    return target;
}

}  // namespace verararo_test
