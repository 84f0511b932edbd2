/*
 * Runs a hunting match from its set-up through the opening to the supply of arrows and animals.
 * InitData copies the arena's layout into huntingScene, which the LoadAssets chain and the later
 * spawning read, so it must run before them. StartGame sweeps the camera and shows the window,
 * Ruchang swaps the hunters' bodies for their hands, and OnWindAnimOver sets startGame, which lets
 * Update spawn. LoadAnimal fills animalDic, RemoveAnimal takes entries out, and SpawnStep steers
 * by its size. Each new arrow passes through ArmArrow, which ties it to one hunter's hand.
 */
#include "src/hunting/HuntingGame.h"

#include <charconv>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingAIHeroContrl.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingHeroContrl.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/ModeController.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/CombineHero.h"

namespace game {

namespace {

constexpr int kHuntingMode = 10;
constexpr float kFieldOfView = 60;
constexpr float kSweepStepSeconds = 1.5f;
constexpr float kSweepStartYaw = 5;
constexpr float kSweepLeftYaw = 27;
constexpr float kSweepRightYaw = -18;
constexpr float kAIDressDelay = 0.05f;
constexpr int kDefaultLayout = 0;
const engine::Vector3 kStartPos{12, 5, -1.01f};
const engine::Vector3 kSweepStart{-1.2f, 1.24f, -12.75f};
const engine::Vector3 kHero1Pos{-5.6f, 0.24f, 0};
const engine::Vector3 kHero2Pos{5.6f, 0.24f, 0};
const engine::Vector3 kArrowParked{0, -5, 0};  // below the map until a hand launches it

// The whole text must be a number in int range: "12" gives 12, while "12a", " 12" and an empty
// text give no key.
std::optional<int> ParseLayoutKey(const std::string& text) {
    int key = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, key);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return key;
}

}  // namespace

// ---- Creation and the first frame.

HuntingGame::HuntingGame() : ModeGame("HuntingGame", MessageDefine::CLOSE_ONEVSONE) {}

void HuntingGame::Awake() {
    GameShare::CurMode = kHuntingMode;
    ModeController::EnterMode();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));
    if (FollowTarget* shot = TakeShotCamera()) {
        // One left by another mode takes the hunting stand points.
        shot->ReadyPos1 = HuntingGameConfig::readyPos1;
        shot->ReadyPos2 = HuntingGameConfig::readyPos2;
    }
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetFieldOfView(kFieldOfView);
    Listen(true);
}

void HuntingGame::ListenOwn(bool on) {
    // The same rows serve both directions, so what is registered with on = true is removed again
    // with false. An animal's death only hands over its flag here; the animal leaves animalDic,
    // and so the live count, when the escape message names it.
    static const ModeController::Row<HuntingGame> rows[] = {
        {MessageDefine::Msg_HuntingAIReady, &HuntingGame::OnAIReady},
        {MessageDefine::Msg_HuntingAnimalEscape, &HuntingGame::RemoveAnimal},
        {MessageDefine::Msg_HuntingAnimalDeath, &HuntingGame::CreateFlag},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void HuntingGame::Start() {
    RecordCameraPos();
    ResetCameraPos();
    InitData();
    Statistics::GA_ProgressionEvent("start", "hunting_" + std::to_string(EntryId()));
}

int HuntingGame::EntryId() const { return HuntingGameConfig::curEntry ? HuntingGameConfig::curEntry->id : 0; }

void HuntingGame::RecordCameraPos() {
    StartPos = kStartPos;
    ReadyPos1 = HuntingGameConfig::readyPos1;
    ReadyPos2 = HuntingGameConfig::readyPos2;
}

void HuntingGame::ResetCameraPos() {
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) return;
    cam->SetPosition(StartPos);
    cam->SetLocalEulerAngles(engine::Vector3::zero());
}

void HuntingGame::InitData() {
    engine::Log::Info("InitData ---- " + std::to_string(EntryId()));
    if (!HuntingGameConfig::curEntry)
        engine::Log::Error("HuntingGame: no hunting arena chosen; the match has arena id 0");
    const std::map<int, HuntingScene>& layouts = GameData::GetInstance().HuntingSceneDic;
    const std::string text = HuntingGameConfig::curEntry ? HuntingGameConfig::curEntry->useEditorLevel : "";
    std::optional<int> key = ParseLayoutKey(text);
    // A key that is no number or names no layout falls back to layout 0: with layouts 0 and 3
    // loaded, "7" and "abc" both give 0 and a warning.
    if (!key || !layouts.count(*key)) {
        engine::Log::Warning("HuntingGame: the arena's layout key \"" + text +
                             "\" names no hunting layout; " + "layout " + std::to_string(kDefaultLayout) +
                             " is used");
        key = kDefaultLayout;
    }
    if (auto it = layouts.find(*key); it != layouts.end()) {
        huntingScene = it->second;
    } else {
        engine::Log::Error("HuntingGame: no hunting layouts are loaded; the map stays without animals");
        huntingScene = HuntingScene{};
    }
    loadAniTime = huntingScene.refreshSpeed;
}

// ---- The asset chain, behind the loading screen.

engine::Routine HuntingGame::LoadAssets() {
    // The order matters: LoadArrow copies the HandBreath handles that LoadHand fills, and the
    // hands take their stand points from RecordCameraPos, which must have run already.
    co_await LoadScenery(kMapPathPrefix + std::to_string(EntryId()));
    co_await LoadMan();
    co_await LoadHand();
    co_await LoadArrow();
    co_await LoadPoints();
    co_await LoadStartAnimal();
    // Sent after the last step. A hero, hand or arrow whose template comes back null only cuts its
    // own part short and does not hold this message back.
    Bus().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

engine::Routine HuntingGame::LoadMan() {
    std::shared_ptr<engine::Template> templ;
    if (std::optional<std::string> body = CombineHero::BodyPath(UserData::GetInstance().Sex)) {
        co_await LoadTemplate(*body, &templ);
    }
    if (templ) {
        engine::GameObject* hero = templ->Instantiate();
        hero->SetActive(true);
        hero->GetTransform().SetParent(&GetTransform(), true);
        hero->GetTransform().SetLocalPosition(kHero1Pos);
        Hero1 = hero;
    }
    // Cleared so that the test after the next load can only see that load's result.
    templ.reset();
    // The upper bound is excluded, as in the index draws further down, so the body number is 0 or
    // 1.
    co_await LoadTemplate(CombineHero::kBodyPathPrefix + std::to_string(engine::Random::Range(0, 2)), &templ);
    if (!templ) co_return;
    engine::GameObject* ai = templ->Instantiate();
    ai->SetActive(true);
    ai->GetTransform().SetParent(&GetTransform(), true);
    ai->GetTransform().SetLocalPosition(kHero2Pos);
    Hero2 = ai;
    co_await DressAIBody();
}

engine::Routine HuntingGame::DressAIBody() {
    engine::WaitSeconds wait{kAIDressDelay};
    co_await wait;
    // Looked up again after the pause, because the body may have been destroyed meanwhile.
    engine::GameObject* ai = Hero2.Get();
    CombineHero* dress = ai ? ai->GetComponent<CombineHero>() : nullptr;
    // Integer division drops the last two digits, so an equip_bow of 305 dresses the body for bow
    // 3.
    if (dress) dress->RefreshEquip(HuntingGameConfig::Opp().equip_bow / 100);
}

engine::Routine HuntingGame::LoadHand() {
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kHandPath, &templ);
    if (!templ) co_return;
    MakePlayerHand(*templ);
    MakeAIHand(*templ);
}

engine::GameObject& HuntingGame::MakeHand(const engine::Template& templ, int playerIndex, int bow, int arrow,
                                          int sight, engine::Vector3 stand,
                                          engine::Handle<engine::Transform>& hand,
                                          engine::Handle<Breath>& breath,
                                          engine::Handle<CombineHand>& combine) {
    engine::GameObject* object = templ.Instantiate();
    // The hand model carries the career's archer; in the hunt only the hunting archers act.
    if (SingleHeroContrl* career = object->GetComponent<SingleHeroContrl>())
        engine::World::Instance().DestroyImmediate(career);
    hand = &object->GetTransform();
    // Cleared first, so a hand without bones leaves empty handles and not those of an earlier
    // hand.
    breath.Reset();
    combine.Reset();
    if (engine::GameObject* bones = object->FindChild("bones")) {
        breath = bones->GetComponent<Breath>();
        combine = bones->GetComponent<CombineHand>();
    }
    if (Breath* b = breath.Get()) b->PlayerIndex = playerIndex;
    if (CombineHand* skins = combine.Get()) {
        skins->ArrowSkin = kArrowPathPrefix + std::to_string(arrow);
        skins->BowSkin = "prefab/bow/gong_" + std::to_string(bow);
        skins->SightSkin = "prefab/miaozhun/maozhun_" + std::to_string(sight);
    } else {
        engine::Log::Error("HuntingGame: hand " + std::to_string(playerIndex) +
                           " has no child \"bones\" with a CombineHand; it shows no bow");
    }
    engine::Transform& t = object->GetTransform();
    // Parented first: the local values below are then relative to the match object and replace
    // what keeping the world pose produced.
    t.SetParent(&GetTransform(), true);
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalPosition(stand);
    t.SetLocalScale({1, 1, 1});
    return *object;
}

// The hand stays hidden until Ruchang shows it. The aim component is added only after MakeHand has
// removed the career's archer, so the two never act on one hand.
void HuntingGame::MakePlayerHand(const engine::Template& templ) {
    const UserData& user = UserData::GetInstance();
    engine::GameObject& hand =
        MakeHand(templ, 1, user.GetEquipBow(), user.GetEquipArrow(), user.GetEquipSight(), ReadyPos1,
                 HuntingGameConfig::Hand1, HuntingGameConfig::HandBreath1, combine1);
    HuntingHeroContrl* aim = hand.AddComponent<HuntingHeroContrl>();
    aim->SetEquipInfo(user.GetEquipBowData(), user.GetEquipSightData(), user.GetEquipArrowData());
    contrl1 = aim;
    hand.SetActive(false);
}

// The opponent's equipment numbers are divided by 100 to get the model numbers, 412 giving 4,
// where the player's getters are used as they come.
void HuntingGame::MakeAIHand(const engine::Template& templ) {
    const OppInfoData& opp = HuntingGameConfig::Opp();
    engine::GameObject& hand =
        MakeHand(templ, 2, opp.equip_bow / 100, opp.equip_arrow / 100, opp.equip_sight / 100, ReadyPos2,
                 HuntingGameConfig::Hand2, HuntingGameConfig::HandBreath2, combine2);
    HuntingAIHeroContrl* ai = hand.AddComponent<HuntingAIHeroContrl>();
    ai->SetHuntingGame(*this);
    ai->SetEquipInfo(HuntingGameConfig::OppBowLevel(), HuntingGameConfig::OppSightLevel(),
                     HuntingGameConfig::OppArrowLevel());
    contrl2 = ai;
    hand.SetActive(false);
}

engine::Routine HuntingGame::LoadArrow() {
    const UserData& user = UserData::GetInstance();
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kArrowPathPrefix + std::to_string(user.GetEquipArrow()), &templ);
    if (templ) {
        curArrows1 = ArmArrow(*templ->Instantiate(GetGameObject()), 1,
                              static_cast<float>(user.GetEquipArrowData().speed));
    }
    templ.reset();
    co_await LoadTemplate(kArrowPathPrefix + std::to_string(HuntingGameConfig::Opp().equip_arrow / 100),
                          &templ);
    if (templ) {
        curArrows2 = ArmArrow(*templ->Instantiate(GetGameObject()), 2,
                              static_cast<float>(HuntingGameConfig::OppArrowLevel().speed));
    }
}

// The hand's Breath is copied as a handle at this moment, so the hands must exist already.
// PlayerIndex has to be set here because it starts as 1 and decides which shooter's messages arm
// the arrow.
HuntingArrowCotrl* HuntingGame::ArmArrow(engine::GameObject& object, int playerIndex, float speed) {
    HuntingArrowCotrl* arrow = object.AddComponent<HuntingArrowCotrl>();
    arrow->HandBreath = playerIndex == 1 ? HuntingGameConfig::HandBreath1 : HuntingGameConfig::HandBreath2;
    arrow->PlayerIndex = playerIndex;
    arrow->speed = speed;
    // A y of -5 is under the height at which a flight ends, but the arrow checks that height only
    // while flying, and its aim message moves it to the hand first.
    object.GetTransform().SetPosition(kArrowParked);
    return arrow;
}

engine::Routine HuntingGame::LoadPoints() {
    const int id = EntryId();
    // Arenas 1 and 3 share one shrub; every other id, 0 included, takes the second.
    const std::string shrub = kShrubPathPrefix + std::string(id == 1 || id == 3 ? "1" : "2");
    for (const HuntingPoint& point : huntingScene.escapePoints) LoadPoint(point, shrub);
    co_await engine::NextFrame{};
}

void HuntingGame::LoadPoint(const HuntingPoint& point, const std::string& shrubPath) {
    std::shared_ptr<engine::Template> templ = ResourcesManager::LoadTemplateSync(shrubPath);
    if (!templ) {
        engine::Log::Warning("HuntingGame: \"" + shrubPath +
                             "\" yields no object; an escape point has no shrub");
        return;
    }
    engine::GameObject* shrub = templ->Instantiate();
    engine::Transform& t = shrub->GetTransform();
    t.SetPosition({point.x, point.y, point.z});
    t.SetParent(&GetTransform(), true);
    escapePointsList.emplace_back(shrub);
}

engine::Routine HuntingGame::LoadStartAnimal() {
    // A copy, because the loop is suspended at each load and must not depend on huntingScene
    // staying unchanged.
    const std::vector<HuntingPoint> points = huntingScene.startPoints;
    for (const HuntingPoint& point : points) {
        if (point.animals.empty()) continue;
        const int count = static_cast<int>(point.animals.size());
        // One animal per start point, drawn by index: three listed ids draw 0 to 2, and a single
        // id is taken without a draw.
        const int id = point.animals[static_cast<size_t>(count > 1 ? engine::Random::Range(0, count) : 0)];
        // Built outside the co_await expression: GCC 12 mishandles an aggregate argument inside one.
        engine::Routine load = LoadAnimal(id, point);
        co_await std::move(load);
    }
}

// The point is taken by value because the routine can go on after its caller has returned. The
// running animalIndex serves as name suffix, dictionary key and the id given to Init, so the index
// an animal later sends with its escape finds its own entry. It moves on only when an animal was
// really made.
engine::Routine HuntingGame::LoadAnimal(int id, HuntingPoint point) {
    const std::map<int, HuntingAnimalConfig>& table = GameData::GetInstance().HuntingAnimalDic;
    auto row = table.find(id);
    if (row == table.end()) {
        engine::Log::Error("HuntingGame: no animal " + std::to_string(id) +
                           " in the animal table; none appears");
        // Both ways out clear the flag; left set, it would keep SpawnStep from ever loading again.
        isLoadingAni = false;
        co_return;
    }
    const HuntingAnimalConfig config = row->second;
    std::shared_ptr<engine::Template> templ;
    co_await LoadTemplate(kAnimalPathPrefix + config.prefabName, &templ);
    if (templ) {
        engine::GameObject* animal = templ->Instantiate();
        animal->SetName(kAnimalNamePrefix + std::to_string(animalIndex));
        engine::Transform& t = animal->GetTransform();
        t.SetParent(&GetTransform(), true);
        t.SetPosition({point.x, point.y, point.z});
        animal->AddComponent<HuntingAnimal>()->Init(this, config, animalIndex);
        animalDic[animalIndex] = animal;
        ++animalIndex;
    }
    isLoadingAni = false;
}

// ---- The opening.

void HuntingGame::StartGame(const funmsg::Payload&) {
    Bus().RunListener(MessageDefine::PLAY_IngameBGM, MicData{EntryId() == 1 ? "BG1" : "BG4", true});
    Sight();
}

void HuntingGame::StopCamera() { sight_.Kill(); }

void HuntingGame::Sight() {
    engine::Transform* cam = ShootCamera.Get();
    if (!cam) {
        // Without a camera there is no sweep whose end could show the window, so it is shown at
        // once.
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::HuntingGame, true);
        return;
    }
    StopCamera();
    cam->SetPositionAndRotation(kSweepStart, engine::Quaternion::Euler({0, kSweepStartYaw, 0}));
    auto turn = [cam](float yaw) {
        return engine::Tweens::Rotate(*cam, {0, yaw, 0}, kSweepStepSeconds).SetEase(engine::Ease::OutSine);
    };
    engine::SequenceHandle sweep = engine::Tweens::Sequence();
    // Yaw goes from 5 to 27, then to -18, then to 0 degrees, 1.5 s each. The move to ReadyPos1 is
    // joined to the last turn, so the camera only turns for 3 s, then travels for 1.5 s, and the
    // window shows after 4.5 s.
    sweep.Append(turn(kSweepLeftYaw)).Append(turn(kSweepRightYaw)).Append(turn(0));
    sweep.Join(engine::Tweens::Move(*cam, ReadyPos1, kSweepStepSeconds).SetEase(engine::Ease::OutSine));
    sweep.AppendCallback([] {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::HuntingGame, true);
    });
    sweep.SetTarget(this);
    sight_ = sweep;
}

void HuntingGame::OnGameUIEnter(const funmsg::Payload&) { Ruchang(); }

void HuntingGame::Ruchang() {
    // A sweep still running would go on moving the camera; once stopped, the camera is put in the
    // pose the sweep would have ended in.
    StopCamera();
    if (engine::Transform* cam = ShootCamera.Get()) {
        cam->SetPosition(ReadyPos1);
        cam->SetRotation(engine::Quaternion::identity());
    }
    if (engine::GameObject* hero = Hero1.Get()) hero->SetActive(false);
    if (engine::GameObject* hero = Hero2.Get()) hero->SetActive(false);
    if (engine::Transform* hand = HuntingGameConfig::Hand1.Get()) hand->GetGameObject()->SetActive(true);
    if (engine::Transform* hand = HuntingGameConfig::Hand2.Get()) hand->GetGameObject()->SetActive(true);
}

void HuntingGame::OnWindAnimOver(const funmsg::Payload&) {
    // A repeated message must not ready the hunters again. startGame also opens the spawning in
    // Update.
    if (startGame) return;
    if (HuntingHeroContrl* player = contrl1.Get()) player->Ready();
    if (HuntingAIHeroContrl* ai = contrl2.Get()) ai->Ready();
    startGame = true;
}

// ---- Arrows.

void HuntingGame::OnReady(const funmsg::Payload& data) {
    if (FollowTarget* camera = Follow()) camera->ResetPos();
    HuntingHeroContrl* player = contrl1.Get();
    if (player) player->ResetPos();
    // An empty message asks for a new arrow; one with a payload leaves the present arrow in place.
    // Either way the archer is made ready only after that.
    if (!data.has_value()) SetArrow();
    if (player) player->Ready();
}

void HuntingGame::OnAIReady(const funmsg::Payload&) {
    HuntingAIHeroContrl* ai = contrl2.Get();
    if (ai) ai->ResetPos();
    SetAIArrow();
    if (ai) ai->Ready();
}

void HuntingGame::SetArrow() {
    const UserData& user = UserData::GetInstance();
    if (HuntingArrowCotrl* arrow =
            NewArrow(user.GetEquipArrow(), 1, static_cast<float>(user.GetEquipArrowData().speed)))
        curArrows1 = arrow;
}

void HuntingGame::SetAIArrow() {
    if (HuntingArrowCotrl* arrow = NewArrow(HuntingGameConfig::Opp().equip_arrow / 100, 2,
                                            static_cast<float>(HuntingGameConfig::OppArrowLevel().speed)))
        curArrows2 = arrow;
}

// Loads synchronously, unlike LoadArrow, so the new arrow is in place before OnReady or OnAIReady
// goes on to Ready. On null the callers leave their current arrow handle alone.
HuntingArrowCotrl* HuntingGame::NewArrow(int category, int playerIndex, float speed) {
    const std::string path = kArrowPathPrefix + std::to_string(category);
    std::shared_ptr<engine::Template> templ = ResourcesManager::LoadTemplateSync(path);
    if (!templ) {
        engine::Log::Error("HuntingGame: \"" + path + "\" yields no arrow; hunter " +
                           std::to_string(playerIndex) + " keeps the arrow it has");
        return nullptr;
    }
    return ArmArrow(*templ->Instantiate(GetGameObject()), playerIndex, speed);
}

// ---- Animals.

void HuntingGame::Update() {
    if (startGame) SpawnStep();
}

// Decides each frame whether one more animal is due. With a minimum of 3, a maximum of 6 and a
// refreshSpeed of 10, 2 live animals ask for another at once, 4 wait for the 10 s timer, and at 6
// the request is dropped and the timer stands still.
void HuntingGame::SpawnStep() {
    const int live = static_cast<int>(animalDic.size());
    if (live < huntingScene.minAnimalNumber) {
        needLoadAni = true;
    } else if (live >= huntingScene.maxAnimalNumber) {
        needLoadAni = false;
        return;
    } else {
        loadAniTime -= engine::Time::DeltaTime();
        if (loadAniTime <= 0) {
            needLoadAni = true;
        } else if (!needLoadAni) {
            return;
        }
    }
    // One load at a time. The request stays in needLoadAni and is served when the running load
    // ends, unless the maximum has been reached by then.
    if (isLoadingAni) return;
    needLoadAni = false;
    isLoadingAni = true;
    loadAniTime = huntingScene.refreshSpeed;
    RandomLoadAnimal();
}

void HuntingGame::RandomLoadAnimal() {
    // Points without animals are dropped before the draw, so each usable point has an equal chance
    // however many ids it lists; an id listed twice at a point comes up twice as often there.
    std::vector<const HuntingPoint*> usable;
    for (const HuntingPoint& point : huntingScene.birthPoints)
        if (!point.animals.empty()) usable.push_back(&point);
    if (usable.empty()) {
        // Below the minimum this is reached every frame, so the warning is given once.
        if (!warnedNoBirthPoint_)
            engine::Log::Warning("HuntingGame: the layout \"" + huntingScene.name +
                                 "\" has no birth point with animals; no animal appears during play");
        warnedNoBirthPoint_ = true;
        // No routine starts, so the flag that SpawnStep set has to be cleared here.
        isLoadingAni = false;
        return;
    }
    const HuntingPoint& point =
        *usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size())))];
    const int id =
        point.animals[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(point.animals.size())))];
    StartRoutine(LoadAnimal(id, point));
}

void HuntingGame::RemoveAnimal(const funmsg::Payload& data) {
    const int* index = PayloadAs<int>(data);
    if (!index) {
        engine::Log::Error("HuntingGame: an animal's escape came without its index; nothing is removed");
        return;
    }
    auto it = animalDic.find(*index);
    // A second message for the same animal finds no entry and is ignored.
    if (it == animalDic.end()) return;
    // The entry goes even if its object is already gone, or the lost animal would still count
    // towards the limits.
    if (engine::GameObject* animal = it->second.Get()) engine::Destroy(animal);
    animalDic.erase(it);
}

void HuntingGame::CreateFlag(const funmsg::Payload& data) {
    const auto* flag = PayloadAs<engine::Handle<engine::GameObject>>(data);
    engine::GameObject* object = flag ? flag->Get() : nullptr;
    if (!object) {
        engine::Log::Error("HuntingGame: an animal's death came without a live flag; no flag is kept");
        return;
    }
    // The flag now lives as long as the match object, whatever held it before, and keeps its place
    // in the world.
    object->GetTransform().SetParent(&GetTransform(), true);
}

}  // namespace game
