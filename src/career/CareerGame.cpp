/*
 * Carries a career scene from loading through the fly-in to each shot. The load routines mount the
 * hand and the first arrow, `FlyIn` glides the shot camera to the sight position, `Ruchang` swaps
 * the archer for the first-person hand, and `OnWindAnimOver` and `ResetAfterShot` make the archer
 * ready and unready around a shot. `SingleGameConfig` is the shared state: `MountHand` stores the
 * hand's breath there and `ArmArrow` reads it back, so the hand has to be mounted before an arrow
 * is armed.
 */
#include "src/career/CareerGame.h"

#include <string>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"

namespace game {

namespace {

const engine::Vector3 kArrowHidden{0, -5, 0};  // below the ground until the hand mounts it

std::string ArrowPath(int id) { return CareerGame::kArrowPathPrefix + std::to_string(id); }

}  // namespace

CareerGame::CareerGame(const char* name) : ModeGame(name, MessageDefine::CLOSE_SINGLE) {}

void CareerGame::Start() {
    // `ResetCameraPos` reads `StartPos`, so the places must be recorded first.
    RecordCameraPos();
    ResetCameraPos();
}

void CareerGame::RecordCameraPos() {
    StartPos = kStartPos;
    SightPos = kSightPos;
    ReadyPos = kReadyPos;
}

void CareerGame::ResetCameraPos() {
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) return;
    cam->SetPosition(StartPos);
    cam->SetEulerAngles(kStartEuler);
}

// ---- Loading.

engine::Routine CareerGame::LoadDistanceBar(int meters, engine::Vector3 shift) {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kBarPath, &templ);
    if (!templ) co_return;
    engine::GameObject* bar = templ->Instantiate();
    if (DistanceBar* marker = bar->GetComponent<DistanceBar>()) {
        marker->SetMeter(meters);
    } else {
        // Logged but not fatal: the bar is still placed, without its distance set.
        engine::Log::Error(std::string(name_) + ": \"" + kBarPath + "\" carries no DistanceBar");
    }
    engine::Transform& t = bar->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetPosition(t.Position() + shift);
}

engine::Routine CareerGame::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kHandPath, &templ);
    if (!templ) {
        engine::Log::Error(std::string(name_) + ": no hand; nothing can be shot");
        co_return;
    }
    MountHand(*templ->Instantiate());
}

// Equipped from the player's record, inactive until the player is at the line.
void CareerGame::MountHand(engine::GameObject& hand) {
    SingleHeroContrl* aim = hand.GetComponent<SingleHeroContrl>();
    // Added only when the prefab brings none of its own.
    if (!aim) aim = hand.AddComponent<SingleHeroContrl>();
    const UserData& user = UserData::GetInstance();
    aim->SetEquipInfo(user.GetEquipBowData(), user.GetEquipSightData(), user.GetEquipArrowData());
    contrl = aim;
    engine::Transform& t = hand.GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalRotation(engine::Quaternion::identity());
    // `Ruchang` gives the camera this same local position.
    t.SetLocalPosition(ReadyPos);
    t.SetLocalScale({1, 1, 1});
    SingleGameConfig::Hand = &t;
    // Cleared first, so a hand without "bones" leaves no handle to an earlier hand's parts.
    SingleGameConfig::HandBreath.Reset();
    combine.Reset();
    if (engine::GameObject* bones = hand.FindChild("bones")) {
        SingleGameConfig::HandBreath = bones->GetComponent<Breath>();
        combine = bones->GetComponent<CombineHand>();
    }
    if (CombineHand* skins = combine.Get()) {
        // Built by the same helper as the arrows that are shot: id 3 gives "prefab/arrow/arrow_3"
        // for both.
        skins->ArrowSkin = ArrowPath(user.GetEquipArrow());
        skins->BowSkin = "prefab/bow/gong_" + std::to_string(user.GetEquipBow());
        skins->SightSkin = "prefab/miaozhun/maozhun_" + std::to_string(user.GetEquipSight());
    } else {
        engine::Log::Error("The hand has no child \"bones\" with a CombineHand; it shows no equipment");
    }
    hand.SetActive(false);
}

engine::Routine CareerGame::LoadArrow() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(ArrowPath(UserData::GetInstance().GetEquipArrow()), &templ);
    if (!templ) co_return;
    engine::GameObject* arrow = templ->Instantiate(GetGameObject());
    // Armed before it is handed over, so `KeepArrow` receives an arrow that already has its flight
    // component.
    ArmArrow(*arrow);
    KeepArrow(*arrow);
}

engine::GameObject* CareerGame::NewArrow() {
    const int id = UserData::GetInstance().GetEquipArrow();
    // Loaded synchronously, so the caller has the arrow on return, where `LoadArrow` waits in a
    // coroutine.
    auto templ = ResourcesManager::LoadTemplateSync(ArrowPath(id));
    if (!templ) {
        engine::Log::Error(std::string(name_) + ": no arrow resource for arrow " + std::to_string(id) +
                           "; no next arrow");
        return nullptr;
    }
    engine::GameObject* arrow = templ->Instantiate(GetGameObject());
    ArmArrow(*arrow);
    return arrow;
}

void CareerGame::ArmArrow(engine::GameObject& object) {
    ArrowCotrl* arrow = object.AddComponent<ArrowCotrl>();
    arrow->HandBreath = SingleGameConfig::HandBreath;
    // Read at this moment, so the config must already hold the target this arrow is meant for.
    arrow->CurTarget = SingleGameConfig::CurTarget;
    SingleGameConfig::curActrl = arrow;
    object.GetTransform().SetPosition(kArrowHidden);
}

// ---- Fly-in, the line and the shots.

void CareerGame::StopCamera() {
    moveTween_.Kill();
    rotateTween_.Kill();
}

void CareerGame::FlyIn(std::function<void()> arrived) {
    engine::Transform* cam = ShootCamera.Get();
    // Without a camera `arrived` runs inside this call, before `FlyIn` returns.
    if (!cam) {
        arrived();
        return;
    }
    // Ends a fly-in still under way, so that two pairs of tweens do not pull at the camera.
    StopCamera();
    engine::Handle<CareerGame> self(this);
    moveTween_ = engine::Tweens::Move(*cam, SightPos, kFlyInSeconds).SetEase(engine::Ease::OutSine);
    // Both tweens last 1.5 s, and `arrived` hangs on this one alone so that one fly-in does not
    // report twice. The handle tests false once the controller is gone.
    rotateTween_ = engine::Tweens::Rotate(*cam, engine::Vector3::zero(), kFlyInSeconds)
                       .SetEase(engine::Ease::OutSine)
                       .OnComplete([self, arrived = std::move(arrived)] {
                           if (self) arrived();
                       });
}

void CareerGame::Ruchang() {
    if (engine::Transform* cam = ShootCamera.Get()) {
        // A tween still running would go on writing its own pose over the one set here.
        StopCamera();
        cam->SetLocalPosition(ReadyPos);
        cam->SetLocalRotation(engine::Quaternion::identity());
    }
    if (engine::GameObject* hero = Hero.Get()) hero->SetActive(false);
    if (engine::Transform* hand = SingleGameConfig::Hand.Get()) hand->GetGameObject()->SetActive(true);
}

void CareerGame::OnWindAnimOver(const funmsg::Payload&) {
    if (SingleHeroContrl* aim = contrl.Get()) aim->Ready();
}

void CareerGame::ResetAfterShot() {
    // Camera and archer are reset independently: one being absent does not keep the other from its
    // reset.
    if (FollowTarget* camera = Follow()) {
        camera->StopLook();
        camera->ResetPos();
    }
    if (SingleHeroContrl* aim = contrl.Get()) {
        aim->ResetPos();
        aim->UnReady();
    }
}

}  // namespace game
