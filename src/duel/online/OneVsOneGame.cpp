#include "src/duel/online/OneVsOneGame.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/online/DuelBreakUpload.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpOneRoundData.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/CombineHero.h"

namespace game {

namespace {

constexpr int kOnlineMode = 3;
constexpr float kOppDressDelay = 0.05f;
constexpr float kHeroSide = 7;
constexpr float kHeroForward = 2.5f;
const engine::Vector3 kMarker1Shift{-4.5f, 0, 0};
const engine::Vector3 kMarker2Shift{9.5f, 0, 0};

// The match reply as the controller reads it; without an accepted reply a default one is made and kept,
// with an error.
PvpData& Plan() {
    if (!OneVsOneGameConfig::resData) {
        engine::Log::Error("OneVsOneGame: no accepted match reply; the duel is set up from defaults");
        OneVsOneGameConfig::resData = PvpCondom{};
    }
    return OneVsOneGameConfig::resData->data;
}

int ArenaId() {
    return OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : OneVsOneGameConfig::pvpEntry;
}

}  // namespace

// ---- Creation and the first frame.

void OneVsOneGame::Awake() {
    GameShare::CurMode = kOnlineMode;
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    ModeController::EnterMode();
    follow_ = ModeController::TakeShotCamera(ShootCamera, "OneVsOneGame");
    Listen(true);
}

void OneVsOneGame::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    static const ModeController::Row<OneVsOneGame> rows[] = {
        {MessageDefine::Msg_LoadingUIDidEnter, &OneVsOneGame::InitGame},
        {MessageDefine::Msg_LoadingUIExitOver, &OneVsOneGame::StartGame},
        {MessageDefine::Msg_GameUIEnter, &OneVsOneGame::OnGameUIEnter},
        {MessageDefine::Msg_TurnAnimOver, &OneVsOneGame::CalWind},
        {MessageDefine::Msg_ContinueGame, &OneVsOneGame::CalWind},
        {MessageDefine::Msg_WindAnimOver, &OneVsOneGame::OnWindAnimOver},
        {MessageDefine::Msg_Shoot, &OneVsOneGame::OnShoot},
        {MessageDefine::Msg_Ready, &OneVsOneGame::OnReady},
        {MessageDefine::CLOSE_ONEVSONE, &OneVsOneGame::OnCloseSelf},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void OneVsOneGame::Start() {
    engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(kStartFirstMatch)) {
        settings.SetInt(kStartFirstMatch, 1);
        Statistics::FastGuideEvent(13);
        Statistics::NewFastGuideEvent(18);
    }
    Statistics::GA_ProgressionEvent("start", "arena_" + std::to_string(OneVsOneGameConfig::pvpEntry));
    RecordCameraPos();
    ResetCameraPos();
    RealPVPGameData::first_index = Plan().force_win ? 1 : engine::Random::Range(1, 3);
    RealPVPGameData::my_index = 1;
    RealPVPGameData::other_index = 2;
    OneVsOneGameConfig::GetInstance().Init();
    started_ = true;
    // The chain reads the first shooter and the reset set number: it never runs before this step.
    if (loadPending_) {
        loadPending_ = false;
        StartRoutine(LoadAssets());
    }
}

void OneVsOneGame::RecordCameraPos() {
    StartPos = {12, 5, -1.01f};
    ReadyPos1 = {-6.96f, 1.6917f, -0.3627f};
    ReadyPos2 = {6.83f, 1.7f, -0.24f};
}

void OneVsOneGame::ResetCameraPos() { DuelSteps::ResetCamera(ShootCamera.Get(), StartPos); }

FollowTarget* OneVsOneGame::Follow() const { return follow_.Get(); }

// ---- The asset chain, behind the loading screen.

void OneVsOneGame::InitGame(const funmsg::Payload&) {
    if (!started_) {
        loadPending_ = true;
        return;
    }
    StartRoutine(LoadAssets());
}

engine::Routine OneVsOneGame::LoadTemplate(std::string path, std::shared_ptr<engine::Template>* out) {
    return ModeController::LoadTemplate("OneVsOneGame", std::move(path), out);
}

engine::Routine OneVsOneGame::LoadAssets() {
    co_await LoadCJ();
    co_await LoadTarget();
    co_await LoadDistance();
    co_await LoadMan();
    co_await LoadHand();
    co_await LoadArrow();
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

std::string OneVsOneGame::SceneModelPath() {
    const UserData& user = UserData::GetInstance();
    if (user.useOldScene && ArenaId() == 1) return kOldScenePath;
    const int id = user.asymmetric ? OneVsOneGameConfig::sceneId : ArenaId();
    return kScenePathPrefix + std::to_string(id);
}

engine::Routine OneVsOneGame::LoadCJ() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(SceneModelPath(), &templ);
    if (!templ) co_return;
    cj = DuelSteps::Place(*templ, GetTransform());
}

std::optional<std::string> OneVsOneGame::TargetPath(const std::string& name) {
    return DuelSteps::TargetPath(name, "OneVsOneGame");
}

engine::Routine OneVsOneGame::LoadTarget() {
    PvpData& plan = Plan();
    const float d = OneVsOneGameConfig::GetTargetDistance();
    GameShare::moveSpeed = plan.target.speed;
    std::shared_ptr<engine::Template> templ;
    co_await DuelSteps::LoadTarget("OneVsOneGame", &plan.target.name, &templ);
    if (!templ) co_return;
    const std::string name = plan.target.name;
    if (engine::GameObject* t = MakeTarget(*templ, 1, d, name)) Target1 = t;
    if (engine::GameObject* t = MakeTarget(*templ, 2, d, name)) Target2 = t;
}

engine::GameObject* OneVsOneGame::MakeTarget(const engine::Template& templ, int side, float depth,
                                             const std::string& name) {
    const PvpData& plan = Plan();
    return DuelSteps::MakeTarget(templ, GetTransform(), side, depth, name,
                                 plan.status.empty() ? depth : plan.status.front().distance,
                                 plan.target.speed, "OneVsOneGame");
}

engine::Routine OneVsOneGame::LoadDistance() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kBarPath, &templ);
    if (!templ) co_return;
    const int m = static_cast<int>(std::trunc(OneVsOneGameConfig::GetTargetDistance()));
    const engine::Vector3 back{0, 0, static_cast<float>(m) - DuelSteps::kMarkerBack};
    DisPlane1 = DuelSteps::MakeMarker(*templ, GetTransform(), m, kMarker1Shift + back, "OneVsOneGame");
    DisPlane2 = DuelSteps::MakeMarker(*templ, GetTransform(), m, kMarker2Shift + back, "OneVsOneGame");
}

engine::Routine OneVsOneGame::LoadMan() {
    std::shared_ptr<engine::Template> templ;
    if (std::optional<std::string> body = CombineHero::BodyPath(UserData::GetInstance().Sex))
        co_await LoadTemplate(*body, &templ);
    if (templ) {
        engine::GameObject* hero = templ->Instantiate();
        hero->SetActive(true);
        engine::Transform& t = hero->GetTransform();
        t.SetParent(&GetTransform(), true);
        t.SetLocalPosition(t.LocalPosition() + engine::Vector3{-kHeroSide, 0, kHeroForward});
        Hero1 = hero;
    }
    templ.reset();
    co_await LoadTemplate(CombineHero::kBodyPathPrefix + std::to_string(engine::Random::Range(0, 2)), &templ);
    if (!templ) co_return;
    engine::GameObject* opp = templ->Instantiate();
    opp->SetActive(true);
    engine::Transform& t = opp->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3{kHeroSide, 0, kHeroForward});
    Hero2 = opp;
    co_await engine::WaitSeconds{kOppDressDelay};
    engine::GameObject* dressed = Hero2.Get();
    if (CombineHero* dress = dressed ? dressed->GetComponent<CombineHero>() : nullptr)
        dress->RefreshEquip(Plan().opp_info.equip_bow);
}

engine::Routine OneVsOneGame::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kHandPath, &templ);
    if (!templ) co_return;
    const UserData& user = UserData::GetInstance();
    engine::GameObject& hand1 =
        DuelSteps::MakeHand(*templ, GetTransform(), 1, user.GetEquipBow(), user.GetEquipArrow(),
                            user.GetEquipSight(), ReadyPos1, combine1, "OneVsOneGame");
    contrl1 = DuelSteps::ArmPlayer(hand1);
    hand1.SetActive(false);

    OppInfoData& opp = Plan().opp_info;
    const GameData& data = GameData::GetInstance();
    opp.equip_bow = data.ValidBow(opp.equip_bow);
    opp.equip_arrow = data.ValidArrow(opp.equip_arrow);
    opp.equip_sight = data.ValidSight(opp.equip_sight);
    engine::GameObject& hand2 = DuelSteps::MakeHand(*templ, GetTransform(), 2, opp.equip_bow, opp.equip_arrow,
                                                    opp.equip_sight, ReadyPos2, combine2, "OneVsOneGame");
    contrl2 = DuelSteps::ArmOpponent(hand2, opp.equip_bow, opp.equip_sight, opp.equip_arrow, "OneVsOneGame");
    hand2.SetActive(false);
}

std::string OneVsOneGame::ArrowPath() const {
    const int id =
        OneVsOneGameConfig::turn == 1 ? UserData::GetInstance().GetEquipArrow() : Plan().opp_info.equip_arrow;
    return kArrowPathPrefix + std::to_string(id);
}

engine::Routine OneVsOneGame::LoadArrow() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(ArrowPath(), &templ);
    if (templ) ArmArrow(*templ->Instantiate(GetGameObject()));
}

void OneVsOneGame::SetArrow() {
    DuelSteps::MakeArrowNow(ArrowPath(), *GetGameObject(), OneVsOneGameConfig::turn == 1 ? arrows1 : arrows2,
                            "OneVsOneGame");
}

void OneVsOneGame::ArmArrow(engine::GameObject& object) {
    DuelSteps::ArmArrow(object, OneVsOneGameConfig::turn == 1 ? arrows1 : arrows2);
}

// ---- The entrance flight and the turn hooks.

void OneVsOneGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM,
                      MicData{"BG" + std::to_string(OneVsOneGameConfig::pvpEntry), true});
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    engine::Handle<OneVsOneGame> self(this);
    DuelSteps::Pan(ShootCamera.Get(), ReadyPos1, ReadyPos2, moveTween_, rotateTween_, [self] {
        if (OneVsOneGame* game = self.Get()) game->ShowBattleWindow();
    });
}

void OneVsOneGame::ShowBattleWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::OneVsOneGame, true);
}

void OneVsOneGame::KillFlight() {
    moveTween_.Kill();
    rotateTween_.Kill();
}

void OneVsOneGame::OnGameUIEnter(const funmsg::Payload&) {
    KillFlight();
    DuelSteps::TakePose(ShootCamera.Get(), ReadyPos1, ReadyPos2, Hero1, Hero2);
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, OneVsOneGameConfig::turn);
}

void OneVsOneGame::CalWind(const funmsg::Payload&) {
    const std::vector<OneRoundState>& sets = Plan().status;
    const int set = OneVsOneGameConfig::round - 1;
    float s = 0;
    if (set >= 0 && set < static_cast<int>(sets.size())) {
        s = sets[static_cast<size_t>(set)].speed;
    } else {
        engine::Log::Error("OneVsOneGame: the match reply has no wind for set " +
                           std::to_string(OneVsOneGameConfig::round) + "; the set has none");
    }
    DuelSteps::SetWind(s);
}

void OneVsOneGame::OnWindAnimOver(const funmsg::Payload&) {
    DuelSteps::Arm(contrl1.Get(), contrl2.Get(), startCount, playClock);
}

void OneVsOneGame::OnShoot(const funmsg::Payload&) { startCount = false; }

void OneVsOneGame::Update() {
    DuelSteps::StepClock(startCount, playClock, [this] {
        if (OneVsOneGameConfig::IsMyTurn()) SelfTimeOut();
    });
}

void OneVsOneGame::SelfTimeOut() { DuelSteps::TimeOut(1, contrl1.Get(), contrl2.Get(), arrows1, Follow()); }

void OneVsOneGame::OnReady(const funmsg::Payload&) {
    DuelSteps::ReturnToPose(Follow(), contrl1.Get(), contrl2.Get());
    if (OneVsOneGameConfig::pvpover) return;
    NextShot();
    SetArrow();
}

void OneVsOneGame::NextShot() {
    NextTurn();
    OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
}

void OneVsOneGame::NextTurn() {
    using C = OneVsOneGameConfig;
    if (const int closed = DuelSteps::PassTurn()) Onupload(closed);
    if (C::roundIncreaed) {
        C::CalcBigScore();
        const int lead = std::abs(C::Player1WonSet - C::Player2WonSet);
        if (C::round == 3 && lead >= 2) {
            C::pvpover = true;
        } else if (C::round == C::kShootOff && lead > 0) {
            C::pvpover = true;
        } else if (C::round == C::kShootOff + 1) {
            C::pvpover = true;
            Bus().RunListener(MessageDefine::Msg_ShowFinalRes);
        }
    }
    if (C::pvpover) return;
    C::roundIncreaed = false;
    Bus().RunListener(MessageDefine::Msg_ShowTurnAnim, C::turn);
    if (C::round <= C::kShootOff) MoveToSetDistance();
}

void OneVsOneGame::MoveToSetDistance() {
    DuelSteps::MoveToDistance(OneVsOneGameConfig::GetTargetDistance(), Target1, Target2, DisPlane1,
                              DisPlane2);
}

void OneVsOneGame::Onupload(int set) {
    const ShotTable& table = OneVsOneGameConfig::Player1Grades;
    if (set < 1 || set > static_cast<int>(table.size())) {
        engine::Log::Error("OneVsOneGame: no shots of set " + std::to_string(set) + " to upload");
        return;
    }
    const PvpOneRoundData data = PvpOneRoundData::OfSet(set, ArenaId(), table[static_cast<size_t>(set - 1)]);
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Bound to the server client: the answer may come after the scene is gone.
    net->UploadPvpOneRoundResult(
        nlohmann::json(data.ToJson()),
        NetCallback(engine::Handle<engine::Object>(net), [set](const NetResponse& response) {
            if (response.IsError) {
                engine::Log::Warning("OneVsOneGame: the upload of set " + std::to_string(set) + ": error " +
                                     response.Error);
            } else {
                engine::Log::Info("OneVsOneGame: the upload of set " + std::to_string(set) + ": success");
            }
        }));
}

// ---- Leaving the app.

void OneVsOneGame::OnApplicationPause(bool paused) {
    if (paused) ++outIndex;
}

void OneVsOneGame::OnApplicationFocus(bool focused) {
    if (!focused) return;
    ++enterIndex;
    StartRoutine(JudgeBreak());
}

engine::Routine OneVsOneGame::JudgeBreak() {
    if (outIndex != enterIndex) {
        outIndex = enterIndex = 0;
        co_return;
    }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (OneVsOneGameConfig::pvpover || TimeManager::time2Last < kBreakSeconds) co_return;
    ShowBreak();
}

void OneVsOneGame::ShowBreak() {
    engine::Time::SetTimeScale(1);
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseAllWindow(false, true);
        ui->Show(UIWindowName::Bg);
        ui->Show(UIWindowName::Waiting);
    }
    // Taken before the teardown: nothing of the scene is read after it.
    DuelBreakUpload::Loss loss{OneVsOneGameConfig::round - 1, ArenaId(),
                               OneVsOneGameConfig::GetInstance().GetScoreRecord().ToJson()};
    const int away = TimeManager::time2Last;
    Bus().RunListener(MessageDefine::CLOSE_ONEVSONE);
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    DuelBreakUpload::Start(std::move(loss));
    engine::Log::Error(
        "OneVsOneGame: player " + UserData::GetInstance().user_id + " was away " + std::to_string(away) +
        " s (left " + GameUtil::ConvertDateTimeString(TimeManager::OfflineTime) + ", back " +
        GameUtil::ConvertDateTimeString(TimeManager::OnlineTime) + "); the match is given up as a loss");
}

// ---- Teardown.

void OneVsOneGame::OnCloseSelf(const funmsg::Payload&) {
    KillFlight();
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
    follow_.Reset();
    Listen(false);
    engine::Destroy(GetGameObject());
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void OneVsOneGame::OnDestroy() {
    KillFlight();
    Listen(false);
    if (FollowTarget* camera = Follow()) engine::Destroy(camera);
}

}  // namespace game
