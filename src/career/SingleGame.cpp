/*
 * Runs one career level as a chain of bus messages, while score, arrows and task flags live in
 * SingleGameConfig. LoadAssets builds the scene in order and announces the end of loading; the
 * fly-in, the HUD and a touch then lead to Ruchang, which draws the first wind. After a shot,
 * OnReady either draws another wind or calls EndLevel, which offers extra arrows or settles the
 * result in FinalWin or FinalLoss. ReTry clears the entry flags so that the same path runs again.
 * Targets are held twice: targetList serves resuming and destroying them, newTargetList serves the
 * rules.
 */
#include "src/career/SingleGame.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/SingleFinishNetData.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHero.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"

namespace game {

namespace {

// Targets stay paused this long after the last of them has been placed.
constexpr float kTargetsResumeSeconds = 0.1f;
constexpr float kHeroRaise = 0.06f;
constexpr float kMaxWind = 5;
constexpr float kWindMinStep = 0.1f;
// For this key and the next only presence counts: a missing key means that the guide events have
// not been sent yet.
constexpr const char* kStartFirstSingle = "startFirstSingle";
constexpr const char* kFinishFirstSingle = "finishFirstSingle";

std::string LevelName() { return "level_" + std::to_string(SingleGameConfig::config.levelId); }

// Copies field by field, so a field added to LevelTarget reaches the target only when it is added
// here too.
TargetInfo ToTargetInfo(const LevelTarget& level) {
    TargetInfo info;
    info.TargetType = level.TargetType;
    info.FrameType = level.FrameType;
    info.TargetSurfaceType = level.TargetSurfaceType;
    info.TargetDistance = level.TargetDistance;
    info.TargetOffset = level.TargetOffset;
    info.targetMoveSpeed = level.targetMoveSpeed;
    info.TargetHeight = level.TargetHeight;
    info.IsHitRefresh = level.IsHitRefresh;
    return info;
}

// OnReady uses this to end a level with arrows still left, and EndLevel to skip an offer that
// could earn nothing more.
bool AllTasksDone() {
    const LevelData& cur = SingleGameConfig::GetInstance().CurData;
    return cur.OneComplete && cur.TwoComplete && cur.ThreeComplete;
}

}  // namespace

SingleGame::SingleGame() : CareerGame("SingleGame") {}

void SingleGame::Awake() {
    ModeController::EnterMode();
    TakeShotCamera();
    Listen(true);
}

// One table serves both values of `on`, so a message added here is subscribed and dropped together
// with the others.
void SingleGame::ListenOwn(bool on) {
    static const ModeController::Row<SingleGame> rows[] = {
        {MessageDefine::Msg_Retry, &SingleGame::ReTry},
        {MessageDefine::Msg_ContinueGame, &SingleGame::ContinueGame},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void SingleGame::Start() {
    engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(kStartFirstSingle)) {
        settings.SetInt(kStartFirstSingle, 1);
        Statistics::FastGuideEvent(16);
        Statistics::NewFastGuideEvent(13);
    }
    CareerGame::Start();
    SingleGameConfig::GetInstance().InitCurData();
}

// ---- Loading.

engine::Routine SingleGame::LoadAssets() {
    co_await LoadScenery(SingleGameConfig::SelectCJ());
    co_await LoadTargets();
    // The distance is cut to whole metres before the bar is placed. With 18.7 it becomes 18, depth
    // is 15, and the bar stands 1.5 to the side of the farthest target's offset.
    const int meters = static_cast<int>(std::trunc(SingleGameConfig::config.TargetDistance));
    // Beside the target at one bearing (a tenth of a metre aside per metre off), which a narrow phone's
    // view holds at every range: a fixed step aside put a near target's mark half past the right edge.
    const float depth = static_cast<float>(meters) - 3;
    const engine::Vector3 shift{SingleGameConfig::GetTargetOffset() + 0.1f * depth, 0, depth};
    engine::Routine bar = LoadDistanceBar(meters, shift);  // built outside: GCC 12 and aggregate arguments
    co_await std::move(bar);
    co_await LoadHero();
    co_await LoadHand();
    co_await LoadArrow();
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

engine::Routine SingleGame::LoadTargets() {
    // The old objects must be destroyed before the lists are refilled, since targetList is the
    // record UnloadJianBa finds them by.
    if (!targetList.empty()) UnloadJianBa();
    SingleGameConfig::CleanTargetList();
    SingleGameConfig::CleanHitTargetList();
    // The main target is chosen afresh for every level: the last level's may be gone.
    SingleGameConfig::CurTarget.Reset();
    Target* first = nullptr;
    // A local copy, because the loop suspends at each template load: replacing the shared config
    // in the meantime would otherwise leave the iteration on dead elements.
    const std::vector<LevelTarget> records = SingleGameConfig::config.targetInfoList;
    for (const LevelTarget& record : records) {
        std::shared_ptr<engine::Template> templ;
        co_await LoadTemplate(SingleGameConfig::GetJianBa(record.FrameType), &templ);
        // A frame whose template did not load is skipped, so targetList can be shorter than the
        // level record.
        if (!templ) continue;
        engine::GameObject* object = templ->Instantiate();
        engine::Transform& t = object->GetTransform();
        t.SetParent(&GetTransform(), true);
        // The record's offset, height and distance are added to the position the new object
        // already has; they do not replace it.
        t.SetPosition(t.Position() +
                      engine::Vector3{record.TargetOffset, record.TargetHeight, record.TargetDistance});
        Target* target = object->GetComponent<Target>();
        if (!target) {
            engine::Log::Error("SingleGame: frame \"" + record.FrameType +
                               "\" carries no Target; it is left out");
            engine::Destroy(object);
            continue;
        }
        target->CreateTargetInfo(ToTargetInfo(record));
        // Held still while the remaining templates load, so that all targets start moving in the
        // same pass of ResumeTargetsAfter.
        target->PauseMove();
        SingleGameConfig::newTargetList.emplace_back(target);
        targetList.emplace_back(target);
        if (!first) first = target;
        // Each match overwrites the one before, so with several Basic or Invisible targets the
        // last in the record becomes the main one.
        if (target->targetInfoSTO.TargetType == "Basic" || target->targetInfoSTO.TargetType == "Invisible")
            SingleGameConfig::CurTarget = target;
    }
    // Without a main target the arrow measures its flight against the level's first one.
    if (!SingleGameConfig::CurTarget && first) SingleGameConfig::CurTarget = first;
    // Awaited, so LoadAssets goes on to the distance bar only after the targets have been
    // released.
    co_await ResumeTargetsAfter(kTargetsResumeSeconds);
}

engine::Routine SingleGame::ResumeTargetsAfter(float seconds) {
    engine::WaitSeconds wait{seconds};
    co_await wait;
    for (const engine::Handle<Target>& handle : targetList) {
        // A target may have been destroyed during the wait; its handle then yields null and is
        // passed over.
        if (Target* target = handle.Get()) target->ResumeMove();
    }
}

engine::Routine SingleGame::LoadHero() {
    if (engine::GameObject* old = Hero.Get()) engine::Destroy(old);
    // Cleared at once, so that an early return below leaves Hero empty instead of pointing at the
    // destroyed archer.
    Hero.Reset();
    UserData& user = UserData::GetInstance();
    std::optional<std::string> body = CombineHero::BodyPath(user.Sex);
    if (!body) co_return;
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(*body, &templ);
    if (!templ) co_return;
    engine::GameObject* hero = templ->Instantiate();
    // The bow is chosen before the archer is activated on the next line.
    if (CombineHero* dress = hero->GetComponent<CombineHero>()) dress->BowId = user.EquipedBowId;
    hero->SetActive(true);
    engine::Transform& t = hero->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3{0, kHeroRaise, 0});
    Hero = hero;
}

void SingleGame::SetArrow() {
    // Nothing is recorded when no arrow could be made. The list exists so that ReTry can destroy
    // every arrow of the attempt.
    if (engine::GameObject* arrow = NewArrow()) KeepArrow(*arrow);
}

void SingleGame::KeepArrow(engine::GameObject& arrow) { arrows.emplace_back(&arrow); }

// ---- Fly-in and entry.

void SingleGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM,
                      MicData{"BG" + std::to_string(SingleGameConfig::config.sceneId), true});
    Sight();
}

void SingleGame::Sight() {
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    // The window manager is looked up when the callback runs, not when the flight starts, so its
    // absence at that moment merely skips the HUD.
    FlyIn([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::SingleGame);
    });
}

// Until this is set Update ignores touches, so a tap during the fly-in cannot start the shooting.
void SingleGame::OnGameUIEnter(const funmsg::Payload&) { canRuchang = true; }

bool SingleGame::NewTouch() const {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    // Only the frame in which the first finger lands counts; a finger that is already resting on
    // the screen does not trigger the entry.
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

void SingleGame::Update() {
    // The flags are tested before the input, and Ruchang sets `ruchang`, so the entry happens once
    // until ReTry clears it.
    if (!ruchang && canRuchang && NewTouch()) Ruchang();
}

void SingleGame::Ruchang() {
    CareerGame::Ruchang();
    if (SingleHeroContrl* aim = contrl.Get()) aim->Ready();
    CalWind();
    ruchang = true;
    // The interstitial is counted and started only for a logged-in player; the entry itself does
    // not depend on it.
    if (HttpNetWork::isLogin) {
        InterstitialController::CountSingleGame();
        InterstitialController::ReFresh();
        InterstitialController::Begin(InterstitialController::SingleGame);
    }
}

void SingleGame::CalWind() {
    const LevelInfo& level = SingleGameConfig::config;
    float wind = 0;
    // A level with WindMax of 0 or less is calm. Otherwise the draw starts slightly above WindMin
    // and both ends are held to 5: WindMin 1 and WindMax 3 draw from 1.1 to 3, while a draw of 6.5
    // under WindMax 8 becomes 5.
    if (level.WindMax > 0) {
        const float low = std::min(level.WindMin + kWindMinStep, kMaxWind);
        wind = std::min(engine::Random::Range(low, level.WindMax), kMaxWind);
    }
    SingleGameConfig& single = SingleGameConfig::GetInstance();
    single.Wind = wind;
    single.WindDir = engine::Random::Range(0, 2);
    // Sent after both wind values are stored, so that a listener reading them gets the new wind.
    Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
}

// ---- After each shot.

void SingleGame::OnReady(const funmsg::Payload&) {
    ResetAfterShot();
    SetArrow();
    const SingleGameConfig& single = SingleGameConfig::GetInstance();
    // The level ends as soon as all three tasks are done, even with arrows left, or when the last
    // arrow is spent. The new arrow has already been requested by then, whichever branch follows.
    if (!AllTasksDone() && single.HitNum > 0) {
        ContinueGame({});
    } else {
        EndLevel();
    }
    // The hit list must be cleared after the refresh, which reads it, and before the next shot,
    // whose score would otherwise include the old hits.
    ReFreshTarget();
    SingleGameConfig::CleanHitTargetList();
}

// Reached both directly from OnReady and by "Msg_ContinueGame". It adds no arrows; it only lets
// the game be paused again and draws the next wind.
void SingleGame::ContinueGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::Msg_EnablePasue, true);
    CalWind();
}

void SingleGame::ReFreshTarget() {
    const auto& live = SingleGameConfig::newTargetList;
    // Iterates over a copy, so changes to the shared hit list while targets are rebuilt cannot
    // disturb the loop.
    const std::vector<engine::Handle<TargetSurface>> hits = SingleGameConfig::hitTargetList;
    for (const engine::Handle<TargetSurface>& handle : hits) {
        TargetSurface* surface = handle.Get();
        Target* target = surface ? surface->parent.Get() : nullptr;
        // Skips hits whose surface or target is gone, and targets that no longer belong to the
        // loaded level.
        if (!target || std::find(live.begin(), live.end(), engine::Handle<Target>(target)) == live.end())
            continue;
        // A Basic target stays as it is after a hit. Others are either set up again or have the
        // struck surface hidden, depending on IsHitRefresh.
        if (target->targetInfoSTO.TargetType == "Basic") continue;
        if (target->targetInfoSTO.IsHitRefresh) {
            const engine::Transform& t = surface->GetTransform();
            // The struck surface's place and way point are handed over first, because InitTarget
            // then sets the target up anew.
            target->SetOldInfo(t.Position(), t.Rotation(), surface->GetCloseWayPoint());
            target->InitTarget();
        } else {
            surface->GetGameObject()->SetActive(false);
        }
    }
}

void SingleGame::UnloadJianBa() {
    for (const engine::Handle<Target>& handle : targetList) {
        if (Target* target = handle.Get()) engine::Destroy(target->GetGameObject());
    }
    targetList.clear();
}

// ---- End of the level.

void SingleGame::EndLevel() {
    Bus().RunListener(MessageDefine::Msg_StopRequestAdReward);
    // The first task alone decides between winning and losing; the other two only add stars.
    const bool won = SingleGameConfig::GetInstance().CurData.OneComplete;
    const bool offer = canshowMoreArrow && HttpNetWork::isLogin;
    if (won) {
        // With tasks one and two done and the offer still open, the player is offered arrows for
        // the third. When the level ends again the offer is spent, so the win becomes final with
        // whatever stars were reached.
        if (AllTasksDone() || !offer) {
            FinalWin();
            return;
        }
        canshowMoreArrow = false;
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::SingleWinMoreArrow);
        Statistics::GA_DesignEvent("single_no3_show");
        return;
    }
    if (offer) {
        // Spent when shown, not when accepted, and ReTry does not restore it.
        canshowMoreArrow = false;
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::SingleMoreArrow);
        Statistics::GA_DesignEvent("single_lose_show");
        return;
    }
    FinalLoss();
}

// The level is reported once, when its result is final: an offer in between would report it before the
// stars are counted, and again after the extra arrows.
void SingleGame::FinalWin() {
    // Must come before Upload, which sends the star count that is worked out here.
    SingleGameConfig::GetInstance().CalResult();
    CloseHudAndShow(UIWindowName::SingleWin);
    if (!engine::Settings::Instance().HasKey(kFinishFirstSingle)) {
        engine::Settings::Instance().SetInt(kFinishFirstSingle, 1);
        Statistics::NewFastGuideEvent(14);
        Statistics::FastGuideEvent(17);
    }
    Statistics::GA_ProgressionEvent("complete", LevelName());
    UserData::GetInstance().RecordFirebase(7, SingleGameConfig::config.levelId);
    Lobby::requestMysteryInfo = false;
    Statistics::GA_DesignEvent("single_win_show");
    Upload();
}

void SingleGame::FinalLoss() {
    CloseHudAndShow(UIWindowName::SingleLose);
    // Shares its key with FinalWin, so the first finished level sends these events once, whether
    // it was won or lost.
    if (!engine::Settings::Instance().HasKey(kFinishFirstSingle)) {
        engine::Settings::Instance().SetInt(kFinishFirstSingle, 1);
        Statistics::FastGuideEvent(17);
        Statistics::NewFastGuideEvent(14);
    }
    Statistics::GA_ProgressionEvent("fail", LevelName());
    // CalResult is not run on a loss, so nothing is stored or unlocked. The finished tasks are
    // still sent: with two and three done but not one, the missions are 2 and 3.
    Upload();
}

void SingleGame::CloseHudAndShow(UIWindowName window) {
    UIManager* ui = UIManager::Instance();
    // Without a window manager no window changes, but the caller still goes on to its reports.
    if (!ui) return;
    ui->Close(UIWindowName::SingleGame, false, true);
    ui->Show(window);
}

void SingleGame::Upload() {
    const SingleGameConfig& single = SingleGameConfig::GetInstance();
    SingleFinishNetData level;
    level.passedStar = single.CurData.Star;
    level.passedLevel = single.CurData.id;
    for (int mission : single.GetTaskArrToJson()) level.mission.push_back(mission);
    HttpNetWork::GetInstance()->SendSingleFinishRes(level);
}

// ---- Replay.

void SingleGame::ReTry(const funmsg::Payload&) {
    // Resets arrows, scores and task flags first, so that everything restarted below works on the
    // new attempt.
    SingleGameConfig::GetInstance().InitCurData();
    ResetCameraPos();
    if (SingleHeroContrl* aim = contrl.Get()) aim->UnReady();
    if (engine::Transform* hand = SingleGameConfig::Hand.Get()) hand->GetGameObject()->SetActive(false);
    // Both flags go back to false, so the touch counts again only after the HUD has re-entered at
    // the end of the new fly-in.
    ruchang = false;
    canRuchang = false;
    for (const engine::Handle<engine::GameObject>& handle : arrows) {
        if (engine::GameObject* arrow = handle.Get()) engine::Destroy(arrow);
    }
    // Emptied before SetArrow, so that the list holds only arrows of the new attempt.
    arrows.clear();
    if (engine::GameObject* hero = Hero.Get()) hero->SetActive(true);
    SetArrow();
    Sight();
}

}  // namespace game
