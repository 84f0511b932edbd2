#include "src/duel/online/OneVsOneGame.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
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
#include "src/data/GameData.h"
#include "src/data/UserData.h"
#include "src/duel/online/DuelBreakUpload.h"
#include "src/duel/online/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/PvpOneRoundData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/Statistics.h"
#include "src/shell/GameUtil.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/MicData.h"
#include "src/shell/ModeController.h"
#include "src/shell/ResourcesManager.h"
#include "src/shell/SoundManager.h"
#include "src/shell/TimeManager.h"
#include "src/shell/UIManager.h"
#include "src/verararo/ArrowCotrl.h"
#include "src/verararo/Breath.h"
#include "src/verararo/CombineHand.h"
#include "src/verararo/CombineHero.h"
#include "src/verararo/DistanceBar.h"
#include "src/verararo/FollowTarget.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/SingleHeroContrl.h"
#include "src/verararo/Target.h"
#include "src/wifi/RealPVPGameData.h"

namespace game {

namespace {

constexpr int kOnlineMode = 3;
constexpr float kFlightSeconds = 1.5f;
constexpr float kOppDressDelay = 0.05f;
constexpr float kTargetSide = 7;
constexpr float kHeroSide = 7;
constexpr float kHeroForward = 2.5f;
constexpr float kMarkerBack = 3;  // the marker stands this far in front of the target
const engine::Vector3 kMarker1Shift{-4.5f, 0, 0};
const engine::Vector3 kMarker2Shift{9.5f, 0, 0};
const engine::Vector3 kStartEuler{9.88f, -4, 0};
const engine::Vector3 kReadyEuler1{0, 0, 0};
const engine::Vector3 kReadyEuler2{0, 6, 0};
const engine::Vector3 kArrowParked{0, -5, 0};  // below the ground until the hand mounts it

UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }

// The match reply as the controller reads it; without an accepted reply a default one is made and kept,
// with an error.
PvpData& Plan() {
    if (!OneVsOneGameConfig::resData) {
        engine::Log::Error("OneVsOneGame: no accepted match reply; the duel is set up from defaults");
        OneVsOneGameConfig::resData = PvpCondom{};
    }
    return OneVsOneGameConfig::resData->data;
}

// Level 1 of equipment `category` in `table` (category x 100 + 1); a bare record, logged, when missing.
template <class Level>
Level LevelOne(const std::map<int, Level>& table, int category, const char* kind) {
    if (auto it = table.find(category * 100 + 1); it != table.end()) return it->second;
    engine::Log::Error(std::string("OneVsOneGame: no level 1 of ") + kind + " " + std::to_string(category) +
                       "; the opponent uses a bare one");
    return Level{};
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

void OneVsOneGame::ResetCameraPos() {
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) return;
    cam->SetPosition(StartPos);
    cam->SetEulerAngles(kStartEuler);
}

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
    engine::GameObject* scene = templ->Instantiate();
    scene->GetTransform().SetParent(&GetTransform(), true);
    cj = scene;
}

std::optional<std::string> OneVsOneGame::TargetPath(const std::string& name) {
    const std::string prefix = kTargetPrefix;
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        Target::ParseFrameType(std::string_view(name).substr(prefix.size())))
        return kTargetPathPrefix + name;
    engine::Log::Error("OneVsOneGame: the match reply's target \"" + name + "\" names no target model");
    return std::nullopt;
}

engine::Routine OneVsOneGame::LoadTarget() {
    PvpData& plan = Plan();
    const float d = OneVsOneGameConfig::GetTargetDistance();
    GameShare::moveSpeed = plan.target.speed;
    std::shared_ptr<engine::Template> templ;
    if (std::optional<std::string> path = TargetPath(plan.target.name)) co_await LoadTemplate(*path, &templ);
    if (!templ) {
        engine::Log::Error("OneVsOneGame: no target model for \"" + plan.target.name + "\"; \"" +
                           kFallbackTarget + "\" is used");
        plan.target.name = kFallbackTarget;
        co_await LoadTemplate(std::string(kTargetPathPrefix) + kFallbackTarget, &templ);
        if (!templ) co_return;
    }
    const std::string name = plan.target.name;
    if (engine::GameObject* t = MakeTarget(*templ, 1, d, name)) Target1 = t;
    if (engine::GameObject* t = MakeTarget(*templ, 2, d, name)) Target2 = t;
}

engine::GameObject* OneVsOneGame::MakeTarget(const engine::Template& templ, int side, float depth,
                                             const std::string& name) {
    const PvpData& plan = Plan();
    engine::GameObject* object = templ.Instantiate();
    engine::Transform& t = object->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalPosition({side == 1 ? -kTargetSide : kTargetSide, t.LocalPosition().y, depth});
    Target* target = object->GetComponent<Target>();
    if (!target) {
        engine::Log::Error("OneVsOneGame: the target model \"" + name + "\" carries no Target; left out");
        engine::Destroy(object);
        return nullptr;
    }
    target->PlayerIndex = side;
    TargetInfo info;
    info.FrameType = name.substr(std::string_view(kTargetPrefix).size());
    info.TargetDistance = plan.status.empty() ? depth : plan.status.front().distance;
    info.targetMoveSpeed = plan.target.speed;
    target->CreateTargetInfo(info);
    (side == 1 ? OneVsOneGameConfig::CurTarget1 : OneVsOneGameConfig::CurTarget2) = target;
    return object;
}

engine::Routine OneVsOneGame::LoadDistance() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kBarPath, &templ);
    if (!templ) co_return;
    const int m = static_cast<int>(std::trunc(OneVsOneGameConfig::GetTargetDistance()));
    const engine::Vector3 back{0, 0, static_cast<float>(m) - kMarkerBack};
    for (int side = 1; side <= 2; ++side) {
        engine::GameObject* bar = templ->Instantiate();
        if (DistanceBar* marker = bar->GetComponent<DistanceBar>()) {
            marker->SetMeter(m);
        } else {
            engine::Log::Error(std::string("OneVsOneGame: \"") + kBarPath + "\" carries no DistanceBar");
        }
        engine::Transform& t = bar->GetTransform();
        t.SetParent(&GetTransform(), true);
        t.SetLocalPosition(t.LocalPosition() + (side == 1 ? kMarker1Shift : kMarker2Shift) + back);
        (side == 1 ? DisPlane1 : DisPlane2) = bar;
    }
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

engine::GameObject& OneVsOneGame::MakeHand(const engine::Template& templ, int side, int bow, int arrow,
                                           int sight, engine::Vector3 stand) {
    engine::GameObject* object = templ.Instantiate();
    Breath* breath = nullptr;
    CombineHand* skins = nullptr;
    if (engine::GameObject* bones = object->FindChild("bones")) {
        breath = bones->GetComponent<Breath>();
        skins = bones->GetComponent<CombineHand>();
    }
    if (breath) breath->PlayerIndex = side;
    if (skins) {
        skins->ArrowSkin = kArrowPathPrefix + std::to_string(arrow);
        skins->BowSkin = "prefab/bow/gong_" + std::to_string(bow);
        skins->SightSkin = "prefab/miaozhun/maozhun_" + std::to_string(sight);
    } else {
        engine::Log::Error("OneVsOneGame: hand " + std::to_string(side) +
                           " has no child \"bones\" with a CombineHand; it shows no equipment");
    }
    (side == 1 ? OneVsOneGameConfig::HandBreath1 : OneVsOneGameConfig::HandBreath2) = breath;
    (side == 1 ? combine1 : combine2) = skins;
    (side == 1 ? OneVsOneGameConfig::Hand1 : OneVsOneGameConfig::Hand2) = object;
    engine::Transform& t = object->GetTransform();
    t.SetParent(&GetTransform(), true);
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalPosition(stand);
    t.SetLocalScale({1, 1, 1});
    return *object;
}

engine::Routine OneVsOneGame::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kHandPath, &templ);
    if (!templ) co_return;
    const UserData& user = UserData::GetInstance();
    engine::GameObject& hand1 =
        MakeHand(*templ, 1, user.GetEquipBow(), user.GetEquipArrow(), user.GetEquipSight(), ReadyPos1);
    SingleHeroContrl* aim = hand1.GetComponent<SingleHeroContrl>();
    if (!aim) aim = hand1.AddComponent<SingleHeroContrl>();
    aim->SetEquipInfo(user.GetEquipBowData(), user.GetEquipSightData(), user.GetEquipArrowData());
    contrl1 = aim;
    hand1.SetActive(false);

    OppInfoData& opp = Plan().opp_info;
    const GameData& data = GameData::GetInstance();
    opp.equip_bow = data.ValidBow(opp.equip_bow);
    opp.equip_arrow = data.ValidArrow(opp.equip_arrow);
    opp.equip_sight = data.ValidSight(opp.equip_sight);
    engine::GameObject& hand2 =
        MakeHand(*templ, 2, opp.equip_bow, opp.equip_arrow, opp.equip_sight, ReadyPos2);
    // The hand model carries the player's aim controller; the opponent's hand takes no input.
    if (SingleHeroContrl* player = hand2.GetComponent<SingleHeroContrl>())
        engine::World::Instance().DestroyImmediate(player);
    OneVsOneHeroContrl* archer = hand2.AddComponent<OneVsOneHeroContrl>();
    archer->SetEquipInfo(LevelOne(data.BowLevelDic, opp.equip_bow, "bow"),
                         LevelOne(data.SightLevelDic, opp.equip_sight, "sight"),
                         LevelOne(data.ArrowLevelDic, opp.equip_arrow, "arrow"));
    contrl2 = archer;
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
    const std::string path = ArrowPath();
    auto templ = ResourcesManager::LoadTemplateSync(path);
    if (!templ) {
        engine::Log::Error("OneVsOneGame: no arrow at \"" + path + "\"; the shooter has no next arrow");
        return;
    }
    ArmArrow(*templ->Instantiate(GetGameObject()));
}

void OneVsOneGame::ArmArrow(engine::GameObject& object) {
    const bool mine = OneVsOneGameConfig::turn == 1;
    ArrowCotrl* arrow = object.AddComponent<ArrowCotrl>();
    arrow->HandBreath = mine ? OneVsOneGameConfig::HandBreath1 : OneVsOneGameConfig::HandBreath2;
    arrow->CurTarget = mine ? OneVsOneGameConfig::CurTarget1 : OneVsOneGameConfig::CurTarget2;
    arrow->PlayerIndex = mine ? 1 : 2;
    (mine ? arrows1 : arrows2).emplace_back(&object);
    object.GetTransform().SetPosition(kArrowParked);
}

// ---- The entrance flight and the turn hooks.

void OneVsOneGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM,
                      MicData{"BG" + std::to_string(OneVsOneGameConfig::pvpEntry), true});
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"scene_start", false});
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) {
        ShowBattleWindow();
        return;
    }
    const bool first = OneVsOneGameConfig::turn == 1;
    KillFlight();
    moveTween_ = engine::Tweens::Move(*cam, first ? ReadyPos1 : ReadyPos2, kFlightSeconds)
                     .SetEase(engine::Ease::OutSine);
    engine::Handle<OneVsOneGame> self(this);
    rotateTween_ = engine::Tweens::Rotate(*cam, first ? kReadyEuler1 : kReadyEuler2, kFlightSeconds)
                       .SetEase(engine::Ease::OutSine)
                       .OnComplete([self] {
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
    if (engine::Transform* cam = ShootCamera.Get()) {
        KillFlight();
        const bool first = OneVsOneGameConfig::turn == 1;
        cam->SetPosition(first ? ReadyPos1 : ReadyPos2);
        cam->SetEulerAngles(first ? kReadyEuler1 : kReadyEuler2);
    }
    for (const auto* hero : {&Hero1, &Hero2})
        if (engine::GameObject* h = hero->Get()) h->SetActive(false);
    for (const auto* hand : {&OneVsOneGameConfig::Hand1, &OneVsOneGameConfig::Hand2})
        if (engine::GameObject* h = hand->Get()) h->SetActive(true);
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
    OneVsOneGameConfig& duel = OneVsOneGameConfig::GetInstance();
    duel.Wind = std::fabs(s);
    duel.WindDir = s > 0 ? 1 : 0;
    Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
}

void OneVsOneGame::OnWindAnimOver(const funmsg::Payload&) {
    playClock = true;
    SingleHeroContrl* player = contrl1.Get();
    OneVsOneHeroContrl* opp = contrl2.Get();
    if (OneVsOneGameConfig::turn == 1) {
        if (player) player->Ready();
        if (opp) opp->UnReady();
    } else {
        if (opp) opp->Ready();
        if (player) player->UnReady();
    }
    GameShare::HitCollider = false;
    OneVsOneGameConfig::CurGrade = 0;
    for (const auto* target : {&OneVsOneGameConfig::CurTarget1, &OneVsOneGameConfig::CurTarget2})
        if (Target* t = target->Get()) t->SetHitSurface(nullptr);
    OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
    startCount = true;
    Bus().RunListener(MessageDefine::Msg_StartCount);
}

void OneVsOneGame::OnShoot(const funmsg::Payload&) { startCount = false; }

void OneVsOneGame::Update() {
    if (!startCount) return;
    OneVsOneGameConfig::counter -= engine::Time::UnscaledDeltaTime();
    if (OneVsOneGameConfig::counter < 0) {
        startCount = false;
        OneVsOneGameConfig::counter = OneVsOneGameConfig::limite;
        if (OneVsOneGameConfig::IsMyTurn()) SelfTimeOut();
        Bus().RunListener(MessageDefine::Msg_StopCount);
        Bus().RunListener(MessageDefine::Msg_DisableAim);
    } else if (OneVsOneGameConfig::counter <= kBlinkSeconds && playClock && OneVsOneGameConfig::IsMyTurn()) {
        playClock = false;
        Bus().RunListener(MessageDefine::Msg_ScreenBlink, true);
    }
}

void OneVsOneGame::SelfTimeOut() {
    SingleHeroContrl* player = contrl1.Get();
    if (player) player->UnReady();
    if (OneVsOneHeroContrl* opp = contrl2.Get()) opp->UnReady();
    if (player) player->TimeOut();
    if (!arrows1.empty()) {
        if (engine::GameObject* arrow = arrows1.back().Get()) engine::Destroy(arrow);
        arrows1.pop_back();
    }
    OneVsOneGameConfig::SetCurrentGrade(OneShotData{false, -1, -1, -1});
    if (FollowTarget* camera = Follow()) camera->TimeOutMove();
}

void OneVsOneGame::OnReady(const funmsg::Payload&) {
    if (FollowTarget* camera = Follow()) {
        camera->StopLook();
        camera->ResetPos();
    }
    if (SingleHeroContrl* player = contrl1.Get()) player->ResetPos();
    if (OneVsOneHeroContrl* opp = contrl2.Get()) opp->ResetPos();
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
    ++C::turnCount;
    if (C::turn == 1) {
        ++C::palyer1ShotIndex;
        C::turn = 2;
    } else {
        ++C::palyer2ShotIndex;
        C::turn = 1;
    }
    if (C::round == C::kShootOff) {
        if (C::turnCount >= 2) {
            Onupload(C::kShootOff);
            C::turnCount = 0;
            C::round = C::kShootOff + 1;
            C::roundIncreaed = true;
        }
    } else if (C::turnCount >= 4) {
        C::palyer1ShotIndex = C::palyer2ShotIndex = 0;
        Onupload(C::round);
        C::turnCount = 0;
        ++C::round;
        C::roundIncreaed = true;
        Bus().RunListener(MessageDefine::Msg_SetChange);
    }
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
    const float d = OneVsOneGameConfig::GetTargetDistance();
    for (const auto* target : {&Target1, &Target2}) {
        if (engine::GameObject* t = target->Get()) {
            engine::Transform& tr = t->GetTransform();
            const engine::Vector3 p = tr.LocalPosition();
            tr.SetLocalPosition({p.x, p.y, d});
        }
    }
    const int m = static_cast<int>(std::trunc(d));
    for (const auto* bar : {&DisPlane1, &DisPlane2}) {
        engine::GameObject* b = bar->Get();
        if (!b) continue;
        engine::Transform& tr = b->GetTransform();
        tr.SetLocalPosition({tr.LocalPosition().x, 0, d - kMarkerBack});
        if (DistanceBar* marker = b->GetComponent<DistanceBar>()) marker->SetMeter(m);
    }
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
