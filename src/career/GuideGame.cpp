/*
 * Runs the tutorial scene as a small state machine over the message bus. Awake publishes the
 * lesson's level record, LoadAssets builds the scene piece by piece, and StartGame opens the Guide
 * window and starts the fly-in. From then on the window and this controller take turns: the window
 * announces that it is ready or that the wind display has ended, and the controller prepares the
 * bow, the arrow and the wind. `secondArrow` decides whether a finished shot leads to the wind
 * lesson or to the end. The wind and the current target are shared through SingleGameConfig.
 */
#include "src/career/GuideGame.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/LevelInfo.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"

namespace game {

namespace {

constexpr int kWindFromLeft = 1;
const engine::Vector3 kBarOffset{0.9f, 0, 9};

}  // namespace

GuideGame::GuideGame() : CareerGame("GuideGame") {}

// The lesson's own level record; the career's level state, caches and deep-link switch stay as they are.
void GuideGame::Awake() {
    // Only the distance is set; the rest keeps LevelInfo's defaults, such as a wind range of 0 to
    // 0. The wind of the second arrow therefore comes from SetLessonWind, not from this record.
    TakeShotCamera();
    LevelInfo level;
    level.TargetDistance = kTargetDistance;
    SingleGameConfig::config = level;
    Listen(true);
}

// The same rows serve for both values of `on`, so what is switched off is exactly what was
// switched on.
void GuideGame::ListenOwn(bool on) {
    static const ModeController::Row<GuideGame> rows[] = {
        {MessageDefine::Msg_GuideAgain, &GuideGame::GuideAgain},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

// ---- Loading.

engine::Routine GuideGame::LoadAssets() {
    co_await LoadScenery(UserData::GetInstance().useOldScene ? "prefab/cj/scene-1-old" : "prefab/cj/scene-1");
    co_await LoadTarget();
    engine::Routine bar = LoadDistanceBar(static_cast<int>(kTargetDistance), kBarOffset);
    co_await std::move(bar);
    co_await LoadHero();
    co_await LoadHand();
    co_await LoadArrow();
    // Sent last, after each load has been awaited, so listeners find the scene's loading finished.
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

engine::Routine GuideGame::LoadTarget() {
    // The old target goes before the load starts, and the handle is emptied, so a failed load
    // leaves JianBa empty rather than pointing at a destroyed object.
    if (engine::GameObject* old = JianBa.Get()) engine::Destroy(old);
    JianBa.Reset();
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kTargetPath, &templ);
    if (!templ) co_return;
    engine::GameObject* object = templ->Instantiate();
    engine::Transform& t = object->GetTransform();
    t.SetParent(&GetTransform(), true);
    // The distance is added to the template's own position: a target authored at z 0.5 ends up at
    // 12.5.
    t.SetPosition(t.Position() + engine::Vector3{0, 0, kTargetDistance});
    // Kept before the Target check, so that even an object without that component is found and
    // destroyed by the next load.
    JianBa = object;
    Target* target = object->GetComponent<Target>();
    if (!target) {
        engine::Log::Error(std::string("GuideGame: \"") + kTargetPath + "\" carries no Target; nothing to hit");
        co_return;
    }
    SingleGameConfig::newTargetList.emplace_back(target);
    TargetInfo info;
    info.TargetDistance = kTargetDistance;
    // The target gets its distance before it becomes CurTarget.
    target->CreateTargetInfo(info);
    SingleGameConfig::CurTarget = target;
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

void GuideGame::KeepArrow(engine::GameObject& arrow) { arrows = &arrow; }

// The arrow just shot leaves the target with it.
void GuideGame::SetArrow() {
    // Destroying the old arrow first keeps `arrows` at one arrow at most; if NewArrow returns
    // null, the handle stays empty.
    if (engine::GameObject* old = arrows.Get()) engine::Destroy(old);
    arrows.Reset();
    if (engine::GameObject* arrow = NewArrow()) KeepArrow(*arrow);
}

// ---- Fly-in: the window comes with it, the first-person view at its end without a touch.

void GuideGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM, MicData{"BG1", true});
    Sight();
}

void GuideGame::Sight() {
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Guide);
    FlyIn([this] { Ruchang(); });
}

// ---- The lesson.

void GuideGame::OnGameUIEnter(const funmsg::Payload&) {
    if (SingleHeroContrl* aim = contrl.Get()) aim->Ready();
}

// The direction is from the left even for a wind of 0; only the strength tells the two halves of
// the lesson apart.
void GuideGame::SetLessonWind(float wind) {
    SingleGameConfig& single = SingleGameConfig::GetInstance();
    single.WindDir = kWindFromLeft;
    single.Wind = wind;
}

// Whatever the first arrow scored, the wind lesson follows; whatever the second scored, the lesson ends.
void GuideGame::OnReady(const funmsg::Payload&) {
    ResetAfterShot();
    // True means that the second arrow is still to come. After shot one it is true, so the wind
    // lesson starts and it turns false; after shot two it is false, so the lesson ends.
    if (!secondArrow) {
        Bus().RunListener(MessageDefine::Msg_ShowGuideOver);
        return;
    }
    SetArrow();
    // Must precede Msg_ShowWindAnim, because the window reads the wind from SingleGameConfig when
    // it handles that message.
    SetLessonWind(kLessonWind);
    Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
    secondArrow = false;
}

void GuideGame::OnWindAnimOver(const funmsg::Payload& data) {
    CareerGame::OnWindAnimOver(data);
    Bus().RunListener(MessageDefine::Msg_ShowStep4);
}

void GuideGame::GuideAgain(const funmsg::Payload&) {
    // Rearms the two-arrow sequence; left at false, the first shot of the new lesson would end it.
    // The wind goes back from 2 to 0 and a fresh arrow is made before the window is told to show
    // step 1.
    secondArrow = true;
    SetLessonWind(0);
    SetArrow();
    Bus().RunListener(MessageDefine::Msg_ShowStep1);
}

}  // namespace game
