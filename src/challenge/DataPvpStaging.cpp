#include "src/challenge/DataPvpStaging.h"

#include <cmath>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/challenge/DataPvpData.h"
#include "src/data/UserData.h"
#include "src/duel/online/DuelSteps.h"
#include "src/duel/online/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/MicData.h"
#include "src/shell/ModeController.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/SingleHeroContrl.h"

namespace game {

namespace {

constexpr const char* kWho = "DataPvpGame";
constexpr float kHeroSide = 7;

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }

int ArenaId() { return OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : 0; }

// The record being played; the controller never stages without one, so a missing one is only logged.
const DataPvpData* Record() {
    if (OneVsOneGameConfig::oppRecordData) return &*OneVsOneGameConfig::oppRecordData;
    engine::Log::Error("DataPvpGame: no recorded challenge to stage");
    return nullptr;
}

}  // namespace

void DataPvpStaging::RecordCameraPos() {
    StartPos = {12, 5, -1.01f};
    ReadyPos1 = {-6.96f, 1.6917f, -0.3627f};
    ReadyPos2 = {6.83f, 1.7f, -0.24f};
}

void DataPvpStaging::ResetCameraPos(engine::Transform* camera) const {
    DuelSteps::ResetCamera(camera, StartPos);
}

engine::Transform& DataPvpStaging::Parent() { return owner_.GetTransform(); }

engine::Routine DataPvpStaging::Load(std::string path, std::shared_ptr<engine::Template>* out) {
    return ModeController::LoadTemplate(kWho, std::move(path), out);
}

engine::Routine DataPvpStaging::LoadAssets() {
    co_await LoadCJ();
    co_await LoadTarget();
    co_await LoadDistance();
    co_await LoadMan();
    co_await LoadHand();
    co_await LoadArrow();
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

std::string DataPvpStaging::SceneModelPath(int arenaId) {
    if (arenaId == 1 && UserData::GetInstance().useOldScene) return DuelSteps::kOldScenePath;
    return DuelSteps::kScenePathPrefix + std::to_string(arenaId);
}

engine::Routine DataPvpStaging::LoadCJ() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(SceneModelPath(ArenaId()), &templ);
    if (templ) cj = DuelSteps::Place(*templ, Parent());
}

engine::Routine DataPvpStaging::LoadTarget() {
    const DataPvpData* record = Record();
    if (!record) co_return;
    const float d = OneVsOneGameConfig::GetTargetDistance();
    const float speed = record->target.speed;
    GameShare::moveSpeed = speed;
    // Another player's upload names the model: only a known kind is loaded, anything else is the basic one.
    std::string name = record->target.name;
    std::shared_ptr<engine::Template> templ;
    co_await DuelSteps::LoadTarget(kWho, &name, &templ);
    if (!templ) co_return;
    JianBa1 = DuelSteps::MakeTarget(*templ, Parent(), 1, d, name, d, speed, kWho);
    JianBa2 = DuelSteps::MakeTarget(*templ, Parent(), 2, d, name, d, speed, kWho);
}

engine::Routine DataPvpStaging::LoadDistance() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(DuelSteps::kBarPath, &templ);
    if (!templ) co_return;
    const int m = static_cast<int>(std::trunc(OneVsOneGameConfig::GetTargetDistance()));
    const engine::Vector3 back{0, 0, static_cast<float>(m) - DuelSteps::kMarkerBack};
    DisBar1 = DuelSteps::MakeMarker(*templ, Parent(), m, kMarker1Shift + back, kWho);
    DisBar2 = DuelSteps::MakeMarker(*templ, Parent(), m, kMarker2Shift + back, kWho);
}

engine::Routine DataPvpStaging::LoadMan() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(kHeroPath, &templ);
    if (!templ) co_return;
    for (int side = 1; side <= 2; ++side) {
        engine::GameObject* hero = DuelSteps::Place(*templ, Parent());
        if (!hero) continue;
        hero->SetActive(true);
        engine::Transform& t = hero->GetTransform();
        t.SetLocalPosition(t.LocalPosition() + engine::Vector3{side == 1 ? -kHeroSide : kHeroSide, 0, 0});
        (side == 1 ? Hero1 : Hero2) = hero;
    }
}

engine::Routine DataPvpStaging::LoadHand() {
    const DataPvpData* record = Record();
    std::shared_ptr<engine::Template> templ;
    co_await Load(DuelSteps::kHandPath, &templ);
    if (!templ || !record) co_return;
    const UserData& user = UserData::GetInstance();
    engine::GameObject& hand1 =
        DuelSteps::MakeHand(*templ, Parent(), 1, user.GetEquipBow(), user.GetEquipArrow(),
                            user.GetEquipSight(), ReadyPos1, combine1, kWho);
    contrl1 = DuelSteps::ArmPlayer(hand1);
    hand1.SetActive(false);

    // The record's equipment is already one this phone knows (repaired when the link was taken).
    const PlayerInfoData& opp = record->opp_info;
    engine::GameObject& hand2 =
        DuelSteps::MakeHand(*templ, Parent(), 2, opp.bow, opp.arrow, opp.sight, ReadyPos2, combine2, kWho);
    contrl2 = DuelSteps::ArmOpponent(hand2, opp.bow, opp.sight, opp.arrow, kWho);
    hand2.SetActive(false);
}

std::string DataPvpStaging::ArrowPath() {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    int id = UserData::GetInstance().GetEquipArrow();
    if (OneVsOneGameConfig::turn != 1) id = record ? record->opp_info.arrow : 0;
    return DuelSteps::kArrowPathPrefix + std::to_string(id);
}

engine::Routine DataPvpStaging::LoadArrow() {
    std::shared_ptr<engine::Template> templ;
    co_await Load(ArrowPath(), &templ);
    if (!templ) co_return;
    DuelSteps::ArmArrow(*templ->Instantiate(owner_.GetGameObject()),
                        OneVsOneGameConfig::turn == 1 ? arrows1 : arrows2);
}

void DataPvpStaging::SetArrow() {
    DuelSteps::MakeArrowNow(ArrowPath(), *owner_.GetGameObject(),
                            OneVsOneGameConfig::turn == 1 ? arrows1 : arrows2, kWho);
}

// ---- The opening.

void DataPvpStaging::StartGame(engine::Transform* camera, engine::Handle<engine::Object> owner,
                               std::function<void()> onPanned) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM, MicData{"BG" + std::to_string(ArenaId()), true});
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    DuelSteps::Pan(camera, ReadyPos1, ReadyPos2, moveTween_, rotateTween_,
                   [owner, onPanned = std::move(onPanned)] {
                       if (owner.Get() && onPanned) onPanned();
                   });
}

void DataPvpStaging::KillPan() {
    moveTween_.Kill();
    rotateTween_.Kill();
}

void DataPvpStaging::Ruchang(engine::Transform* camera) {
    KillPan();
    DuelSteps::TakePose(camera, ReadyPos1, ReadyPos2, Hero1, Hero2);
}

}  // namespace game
