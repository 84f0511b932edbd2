#include "src/career/GuideGame.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/LevelInfo.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {

constexpr int kWindFromLeft = 1;
const engine::Vector3 kBarOffset{0.9f, 0, 9};

}  // namespace

// The lesson's own level record; the career's level state, caches and deep-link switch stay as they are.
void GuideGame::Awake() {
    follow_ = ModeController::TakeShotCamera(ShootCamera, "GuideGame");
    LevelInfo level;
    level.TargetDistance = kTargetDistance;
    SingleGameConfig::config = level;
    Listen(true);
}

void GuideGame::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    static const ModeController::Row<GuideGame> rows[] = {
        {MessageDefine::Msg_Ready, &GuideGame::OnReady},
        {MessageDefine::Msg_GuideAgain, &GuideGame::GuideAgain},
        {MessageDefine::Msg_GameUIEnter, &GuideGame::OnGameUIEnter},
        {MessageDefine::Msg_LoadingUIExitOver, &GuideGame::StartGame},
        {MessageDefine::Msg_LoadingUIDidEnter, &GuideGame::InitGame},
        {MessageDefine::CLOSE_SINGLE, &GuideGame::OnCloseSelf},
        {MessageDefine::Msg_WindAnimOver, &GuideGame::windOver},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void GuideGame::Start() {
    RecordCameraPos();
    ResetCameraPos();
}

void GuideGame::RecordCameraPos() {
    StartPos = SingleGame::kStartPos;
    SightPos = SingleGame::kSightPos;
    ReadyPos = SingleGame::kReadyPos;
}

void GuideGame::ResetCameraPos() {
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) return;
    cam->SetPosition(StartPos);
    cam->SetEulerAngles(SingleGame::kStartEuler);
}

// ---- Loading.

void GuideGame::InitGame(const funmsg::Payload&) { StartRoutine(LoadAssets()); }

engine::Routine GuideGame::LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out) {
    return ModeController::LoadTemplate("GuideGame", std::move(path), out);
}

engine::Routine GuideGame::LoadAssets() {
    co_await LoadScenery();
    co_await LoadTarget();
    co_await LoadDistanceBar();
    co_await LoadHero();
    co_await LoadHand();
    co_await LoadArrow();
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

engine::Routine GuideGame::LoadScenery() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(UserData::GetInstance().useOldScene ? "prefab/cj/scene-1-old" : "prefab/cj/scene-1",
                          &templ);
    if (!templ) co_return;
    engine::GameObject* scenery = templ->Instantiate();
    scenery->GetTransform().SetParent(&GetTransform(), true);
    cj = scenery;
}

engine::Routine GuideGame::LoadTarget() {
    if (engine::GameObject* old = JianBa.Get()) engine::Destroy(old);
    JianBa.Reset();
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kTargetPath, &templ);
    if (!templ) co_return;
    engine::GameObject* object = templ->Instantiate();
    engine::Transform& t = object->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetPosition(t.Position() + engine::Vector3{0, 0, kTargetDistance});
    JianBa = object;
    Target* target = object->GetComponent<Target>();
    if (!target) {
        engine::Log::Error(std::string("GuideGame: \"") + kTargetPath + "\" carries no Target; nothing to hit");
        co_return;
    }
    SingleGameConfig::newTargetList.emplace_back(target);
    TargetInfo info;
    info.TargetDistance = kTargetDistance;
    target->CreateTargetInfo(info);
    SingleGameConfig::CurTarget = target;
}

engine::Routine GuideGame::LoadDistanceBar() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(SingleGame::kBarPath, &templ);
    if (!templ) co_return;
    engine::GameObject* bar = templ->Instantiate();
    if (DistanceBar* marker = bar->GetComponent<DistanceBar>()) {
        marker->SetMeter(static_cast<int>(kTargetDistance));
    } else {
        engine::Log::Error(std::string("GuideGame: \"") + SingleGame::kBarPath + "\" carries no DistanceBar");
    }
    engine::Transform& t = bar->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetPosition(t.Position() + kBarOffset);
}

// Archer 1 whatever the player's sex, without bow or height: it is only seen during the fly-in.
engine::Routine GuideGame::LoadHero() {
    if (engine::GameObject* old = Hero.Get()) engine::Destroy(old);
    Hero.Reset();
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kHeroPath, &templ);
    if (!templ) co_return;
    engine::GameObject* hero = templ->Instantiate();
    hero->SetActive(true);
    hero->GetTransform().SetParent(&GetTransform(), true);
    Hero = hero;
}

engine::Routine GuideGame::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(SingleGame::kHandPath, &templ);
    if (!templ) {
        engine::Log::Error("GuideGame: no hand; the lesson cannot be shot");
        co_return;
    }
    SingleGame::MountHand(*templ->Instantiate(), GetTransform(), ReadyPos, contrl, combine);
}

engine::Routine GuideGame::LoadArrow() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(SingleGame::kArrowPathPrefix + std::to_string(UserData::GetInstance().GetEquipArrow()),
                          &templ);
    if (!templ) co_return;
    Arm(*templ->Instantiate(GetGameObject()));
}

void GuideGame::Arm(engine::GameObject& arrow) {
    SingleGame::ArmArrowObject(arrow);
    arrows = &arrow;
}

// The arrow just shot leaves the target with it.
void GuideGame::SetArrow() {
    if (engine::GameObject* old = arrows.Get()) engine::Destroy(old);
    arrows.Reset();
    const int id = UserData::GetInstance().GetEquipArrow();
    auto templ = ResourcesManager::LoadTemplateSync(SingleGame::kArrowPathPrefix + std::to_string(id));
    if (!templ) {
        engine::Log::Error("GuideGame: no arrow resource for arrow " + std::to_string(id) + "; no next arrow");
        return;
    }
    Arm(*templ->Instantiate(GetGameObject()));
}

// ---- Fly-in: the window comes with it, the first-person view at its end without a touch.

void GuideGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM, MicData{"BG1", true});
    Sight();
}

void GuideGame::KillFlyIn() {
    moveTween_.Kill();
    rotateTween_.Kill();
}

void GuideGame::Sight() {
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Guide);
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) {
        Ruchang();
        return;
    }
    KillFlyIn();
    engine::Handle<GuideGame> self(this);
    SingleGame::FlyIn(*cam, SightPos, moveTween_, rotateTween_, [self] {
        if (GuideGame* game = self.Get()) game->Ruchang();
    });
}

void GuideGame::Ruchang() {
    if (engine::Transform* cam = ShootCamera.Get()) {
        KillFlyIn();
        cam->SetLocalPosition(ReadyPos);
        cam->SetLocalRotation(engine::Quaternion::identity());
    }
    if (engine::GameObject* hero = Hero.Get()) hero->SetActive(false);
    if (engine::Transform* hand = SingleGameConfig::Hand.Get()) hand->GetGameObject()->SetActive(true);
}

// ---- The lesson.

void GuideGame::OnGameUIEnter(const funmsg::Payload&) {
    if (SingleHeroContrl* aim = contrl.Get()) aim->Ready();
}

void GuideGame::SetLessonWind(float wind) {
    SingleGameConfig& single = SingleGameConfig::GetInstance();
    single.WindDir = kWindFromLeft;
    single.Wind = wind;
}

// Whatever the first arrow scored, the wind lesson follows; whatever the second scored, the lesson ends.
void GuideGame::OnReady(const funmsg::Payload&) {
    if (FollowTarget* camera = follow_.Get()) {
        camera->StopLook();
        camera->ResetPos();
    }
    if (SingleHeroContrl* aim = contrl.Get()) {
        aim->ResetPos();
        aim->UnReady();
    }
    if (!secondArrow) {
        Bus().RunListener(MessageDefine::Msg_ShowGuideOver);
        return;
    }
    SetArrow();
    SetLessonWind(kLessonWind);
    Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
    secondArrow = false;
}

void GuideGame::windOver(const funmsg::Payload&) {
    if (SingleHeroContrl* aim = contrl.Get()) aim->Ready();
    Bus().RunListener(MessageDefine::Msg_ShowStep4);
}

void GuideGame::GuideAgain(const funmsg::Payload&) {
    secondArrow = true;
    SetLessonWind(0);
    SetArrow();
    Bus().RunListener(MessageDefine::Msg_ShowStep1);
}

void GuideGame::OnCloseSelf(const funmsg::Payload&) {
    if (FollowTarget* camera = follow_.Get()) engine::Destroy(camera);
    follow_.Reset();
    Listen(false);
    engine::Destroy(GetGameObject());
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void GuideGame::OnDestroy() {
    KillFlyIn();
    Listen(false);
    if (FollowTarget* camera = follow_.Get()) engine::Destroy(camera);
}

}  // namespace game
