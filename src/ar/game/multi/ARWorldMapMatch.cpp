// The match of the multi-player AR controller: the local archer, the peers' proxies, balloons and arrow
// replays, shots, hits, deaths, relives and the clock on real time.
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/scene3d/ParticleSystem.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ArArrowShoot.h"
#include "src/ar/game/ArHand.h"
#include "src/ar/game/ArTip.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/lan/ArFrame.h"
#include "src/data/player/UserData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/Vibration.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/ModeController.h"

namespace game {
namespace {

void PlayEffect(const char* name) { Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{name, false}); }

// An effect clone, at rest until its player comes back.
engine::GameObject* MakeReborn(const std::shared_ptr<engine::Template>& templ, engine::Transform* parent,
                               engine::Vector3 at) {
    // A missing template yields null. Both callers cope: LoadAssets stores an empty handle, which
    // Replay checks, and MakePeerObjects ignores the result.
    if (!templ) return nullptr;
    engine::GameObject* effect = templ->Instantiate(parent ? parent->GetGameObject() : nullptr);
    effect->GetTransform().SetLocalPosition(at);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Stop();
    return effect;
}

// Restarts the effect found under `holder`. A null holder or one without particles is skipped.
// Stop comes before Play so that the replay does not depend on how far the last one had run.
void Replay(engine::GameObject* holder) {
    auto* particles = holder ? holder->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!particles) return;
    particles->Stop();
    particles->Play();
}

// Gives null both for an id without an entry and for an entry whose object is gone, so callers
// need one test for the two cases.
template <class T>
T* Find(const std::map<uint32_t, engine::Handle<T>>& table, uint32_t id) {
    const auto it = table.find(id);
    return it != table.end() ? it->second.Get() : nullptr;
}

}  // namespace

// ---- Assets: the hand under the camera, then the arrows, then a second for the pool.

engine::Routine ARWorldMapController::LoadAssets() {
    // Lives in the coroutine frame, so the address given to LoadTemplate stays valid while the
    // routine is suspended.
    std::shared_ptr<engine::Template> hand;
    co_await ModeController::LoadTemplate("ARWorldMapController", ArHand::kHandPath, &hand);
    // Without the hand, `contrl1` and `rebornSelf_` stay empty and the routine still goes on to
    // set `canStart`. This is why the match code tests the archer's handle at each use.
    if (hand) {
        contrl1 = ArHand::Make(*hand, ShootCamera.Get(), combine1);
        rebornSelf_ = MakeReborn(rebornTemplate_, ShootCamera.Get(), engine::Vector3::zero());
    }
    if (ArrowPool* pool = aPool.Get())
        pool->LoadPrefab(ArHand::kArrowPathPrefix + std::to_string(UserData::GetInstance().GetEquipArrow()));
    co_await engine::WaitSeconds(kArrowsSettleSeconds);
    canStart = true;
    // The match needs both the end of the countdown and these assets, and either may come last. A
    // countdown that ran out first left `countdownOver_` set, so the start happens here; the
    // `started` test prevents a second one.
    if (countdownOver_ && !ARGameConfig::started) MatchStart();
}

// ---- Peers' objects.

void ARWorldMapController::MakePeerObjects(uint32_t id, const ArUser& user) {
    // Each part below is tested separately, so a repeated call for the same id fills in what is
    // missing, such as a balloon whose template was not there the first time, and keeps the rest.
    if (!ARGameConfig::usersGrades.Contains(id)) ARGameConfig::usersGrades.Add(id);
    engine::Transform* parent = root.Get();
    engine::GameObject* holder = parent ? parent->GetGameObject() : nullptr;
    if (!Find(usersPool, id)) {
        engine::GameObject* object = engine::GameObject::Create("arrowPool", holder);
        ArrowPool* pool = object->AddComponent<ArrowPool>();
        pool->LoadPrefab(ArHand::kArrowPathPrefix + std::to_string(user.arrow));
        usersPool[id] = pool;
    }
    if (!Find(usersQiqiu, id) && balloonTemplate_) {
        engine::GameObject* object = balloonTemplate_->Instantiate(holder);
        object->SetName(std::to_string(id));
        object->GetTransform().SetLocalScale({kBalloonScale, kBalloonScale, kBalloonScale});
        if (Qiqiu* balloon = object->GetComponent<Qiqiu>()) {
            balloon->SetOwner(id);
            usersQiqiu[id] = balloon;
        } else {
            engine::Log::Error("ARWorldMapController: the balloon template has no Qiqiu");
        }
        // Made hidden at the parent's origin side of the scene; OnPostion moves it to the player
        // and calls Begin if the balloon reports itself dead.
        object->SetActive(false);
    }
    // An entry whose handle has gone empty counts as missing too, and is overwritten below.
    if (!entitys.contains(id) || !entitys[id].Get()) {
        engine::GameObject* entity = engine::GameObject::Create("entity", holder);
        entity->SetActive(false);
        // The effect is a child of the proxy because OnRelive passes the proxy to Replay, which
        // looks for the particles among its children.
        MakeReborn(rebornTemplate_, &entity->GetTransform(), kRebornOffset);
        const std::string bowPath = ArHand::kBowPathPrefix + std::to_string(user.bow);
        if (engine::GameObject* bow = ResourcesManager::InstantiateSync(bowPath, entity, "ARWorldMapController"))
            bow->GetTransform().SetLocalPosition(kBowOffset);
        entitys[id] = entity;
    }
}

// Undoes MakePeerObjects apart from the grade: the row in `usersGrades` stays, so the player's
// score outlasts the objects. Objects are dealt with before their entries are erased, since the
// table holds the handle used to reach them.
void ARWorldMapController::RemovePeerObjects(uint32_t id) {
    if (auto it = entitys.find(id); it != entitys.end()) {
        if (engine::GameObject* entity = it->second.Get()) engine::Destroy(entity);
        entitys.erase(it);
    }
    if (Qiqiu* balloon = Find(usersQiqiu, id)) balloon->SilentDie();
    usersQiqiu.erase(id);
    if (ArrowPool* pool = Find(usersPool, id)) pool->Destroy();
    usersPool.erase(id);
}

// ---- Start, clock and relive wait.

void ARWorldMapController::MatchStart() {
    ARGameConfig::started = true;
    // Positions from before this phone's start are of no use: its peers' proxies start from here.
    ARGameConfig::mapLoaded = true;
    // The base of the match clock: StepMatch derives the time left from this moment and keeps no
    // running total.
    ARGameConfig::StartMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // Due at once, so the first StepMatch after the start already sends a position.
    nextPostionAt_ = engine::Time::RealtimeSinceStartup();
    // The calendar clock, which every phone on one machine shares, tells how far apart the phones began.
    Log("the match starts at " + std::to_string(engine::WallClock::NowUnixMs()) + " ms");
    Bus().RunListener(MessageDefine::Msg_ARStart);
    if (engine::GameObject* shown = ARGameConfig::Hand1.Get()) shown->SetActive(true);
    ArmArrow();
    if (ARHeroContrl* archer = contrl1.Get()) archer->Ready();
}

void ARWorldMapController::StepMatch() {
    if (ARGameConfig::started) {
        const double now = engine::Time::RealtimeSinceStartup();
        // Computed anew from the start moment, so long frames cost no time and rounding does not
        // add up. With a start at 40 s and a 120 s match, real time 100 s leaves 120 - (100 - 40)
        // = 60 s.
        ARGameConfig::MultiTimeRemain =
            ARGameConfig::MultiTime - static_cast<float>(now - ARGameConfig::StartMoment);
        if (ARGameConfig::MultiTimeRemain <= 0) {
            ARGameConfig::MultiTimeRemain = 0;
            // GameOver clears `started`, so this branch is not entered again on the next frame.
            GameOver();
            return;
        }
        if (now >= nextPostionAt_) {
            // Counted from now and not from the missed due time: after a stall of 0.5 s one
            // position goes out, not a burst of seven.
            nextPostionAt_ = now + kPostionSeconds;
            SendPostion();
        }
    }
    if (!ARGameConfig::self.alive) {
        // The wait adds up frame time, unlike the match clock above, and starts from the zero that
        // Die writes.
        ARGameConfig::ReliveCounter += engine::Time::DeltaTime();
        if (ARGameConfig::ReliveCounter >= ARGameConfig::ReliveTime) Relive();
    }
}

void ARWorldMapController::SendPostion() {
    // The pose is local to the camera's parent; the receiving phone applies it as the local pose
    // of a proxy under its own `root`.
    engine::Transform* cam = ShootCamera.Get();
    if (!cam || ARGameConfig::users.empty()) return;
    ARGameConfig::SendToAll(ArFrame::Postion(cam->LocalPosition(), cam->LocalRotation()));
}

void ARWorldMapController::GameOver() {
    ARGameConfig::started = false;
    ARGameConfig::isGameOver = true;
    if (ARHeroContrl* archer = contrl1.Get()) {
        // Drawing is blocked before the bow is put back, the same order as in Die.
        archer->canOp = false;
        archer->ResetPos();
    }
    Bus().RunListener(MessageDefine::Msg_DisableAim);
    if (engine::GameObject* shown = ARGameConfig::Hand1.Get()) shown->SetActive(false);
    Bus().RunListener(MessageDefine::Msg_GameOver);
    Statistics::GA_DesignEvent("end_ar_multiplayer");
}

// ---- The local archer.

void ARWorldMapController::ArmArrow() { ArHand::Arm(aPool.Get(), arrow, ARGameConfig::self.kcpId); }

void ARWorldMapController::OnReady(const funmsg::Payload&) {
    ARHeroContrl* archer = contrl1.Get();
    if (archer) archer->ResetPos();
    // Armed even while the player is popped, because Relive calls the archer's Ready without
    // arming an arrow.
    ArmArrow();
    // A popped player waits for the relive before drawing again.
    if (archer && ARGameConfig::self.alive) archer->Ready();
}

// Nothing to do here: the frame for the peers goes out from OnShootArrow, whose payload has the
// origin and the hit point.
void ARWorldMapController::OnShoot(const funmsg::Payload&) {}

void ARWorldMapController::OnShootArrow(const funmsg::Payload& data) {
    const ArArrowShoot* shot = PayloadAs<ArArrowShoot>(data);
    if (!shot) return;
    ARGameConfig::SendToAll(ArFrame::Shoot(shot->origin, shot->hitPos));
}

// ---- Hits, deaths and relives.

void ARWorldMapController::Tip(const ArTip& tip) { Bus().RunListener(MessageDefine::Msg_ArTip, tip); }

// Each phone keeps its own tally. When player 1 pops player 2, phone 1 counts it in OnQiqiuDie and
// the others in OnHit, each adding one kill to 1 and one death to 2.
void ARWorldMapController::CountHit(uint32_t shooter, uint32_t target, std::string dest) {
    ARGameConfig::usersGrades.Add(shooter)->kill += 1;
    ARGameConfig::usersGrades.Add(target)->die += 1;
    Tip(ArTip{TipType::Kill, NameOf(shooter), std::move(dest), shooter});
}

// The shooter's side of a hit: a peer's balloon was popped on this phone. An id that is not among
// `users` is ignored, so neither the score nor the peers hear of it.
void ARWorldMapController::OnQiqiuDie(const funmsg::Payload& data) {
    const ArHitData* hit = PayloadAs<ArHitData>(data);
    if (!hit) return;
    const auto target = ARGameConfig::users.find(hit->hitUuid);
    if (target == ARGameConfig::users.end()) return;
    Log(hit->ToJson());
    CountHit(hit->shootUuid, hit->hitUuid, target->second.deviceName);
    // While this is false, OnPostion does not call Begin on the popped balloon; the peer's Relive
    // frame sets it back.
    target->second.alive = false;
    ARGameConfig::SendToAll(ArFrame::Hit(*hit));
}

void ARWorldMapController::OnHit(uint32_t s, const CommandData& c) {
    if (!c.hit) return;
    const ArHitData& hit = *c.hit;
    // Only the shooter's own phone reports its hits, and only on a player of this game.
    if (hit.shootUuid != s || !Known(hit.hitUuid) || !ARGameConfig::users.contains(s)) {
        Log("dropped a hit from " + std::to_string(s) + " naming " + std::to_string(hit.shootUuid) + " on " +
            std::to_string(hit.hitUuid));
        return;
    }
    Log(std::to_string(hit.shootUuid) + " Hit: " + std::to_string(hit.hitUuid));
    if (hit.hitUuid == ARGameConfig::self.kcpId) {
        // Hits on a player who is already down are dropped, here and for peers below, so one life
        // adds at most one death through this handler.
        if (!ARGameConfig::self.alive) return;
        CountHit(hit.shootUuid, hit.hitUuid, "me");
        Die();
        return;
    }
    // at() throws for an absent id, so this line relies on the Known check and on the own id
    // having returned above.
    ArUser& target = ARGameConfig::users.at(hit.hitUuid);
    if (!target.alive) return;
    if (Qiqiu* balloon = Find(usersQiqiu, hit.hitUuid)) balloon->Die();
    target.alive = false;
    CountHit(hit.shootUuid, hit.hitUuid, target.deviceName);
}

void ARWorldMapController::Die() {
    PlayEffect(Qiqiu::kBoomSound);
    Vibration::Vibrate();
    if (GrayEffect* grey = grayEffect.Get()) grey->Switch(true);
    // Relive leaves the counter at its full value. Without this reset the next death would end on
    // the following step of the wait.
    ARGameConfig::ReliveCounter = 0;
    ARGameConfig::self.alive = false;
    if (ARHeroContrl* archer = contrl1.Get()) {
        archer->canOp = false;
        archer->ResetPos();
    }
    Bus().RunListener(MessageDefine::Msg_DisableAim, true);
    Bus().RunListener(MessageDefine::Msg_ArDie, true);
}

// Reached from StepMatch once the wait is over. It reverses what Die did: the peers are told, the
// death message is sent with false, the archer may draw again and the grey view goes.
void ARWorldMapController::Relive() {
    ARGameConfig::SendToAll(ArFrame::Build(DataType::Relive));
    Bus().RunListener(MessageDefine::Msg_ArDie, false);
    ARGameConfig::self.alive = true;
    if (ARHeroContrl* archer = contrl1.Get()) archer->Ready();
    if (GrayEffect* grey = grayEffect.Get()) grey->Switch(false);
    Replay(rebornSelf_.Get());
    Log("Send Relive");
    PlayEffect("reborn");
}

// ---- Match frames.

void ARWorldMapController::OnShootFrame(uint32_t s, const CommandData& c) {
    ArrowPool* pool = Find(usersPool, s);
    if (!pool || !ARGameConfig::users.contains(s)) return;
    ARArrowCotrl* replay = pool->GetArrow();
    if (!replay) return;
    // The buffer begins with the four-byte sender id, so the payload starts at offset 4. The
    // buffer must hold at least those four bytes for subspan to be valid.
    const ArFrame::ShootData shot = ArFrame::ReadShoot(std::span<const uint8_t>(c.buffer).subspan(4));
    // The replay carries the sender's id as its owner, set before the arrow is made ready and sent
    // on its way.
    replay->Owner = s;
    replay->Ready();
    replay->SetDirAndDest(shot.origin, shot.hitPos);
}

// Puts `alive` back to true before the balloon begins again, so later positions and hits treat the
// player as in play.
void ARWorldMapController::OnRelive(uint32_t s, const CommandData&) {
    const auto it = ARGameConfig::users.find(s);
    if (it == ARGameConfig::users.end()) return;
    Log("Relive " + std::to_string(s));
    it->second.alive = true;
    if (Qiqiu* balloon = Find(usersQiqiu, s)) balloon->Begin();
    if (const auto entity = entitys.find(s); entity != entitys.end()) Replay(entity->second.Get());
}

void ARWorldMapController::OnPostion(uint32_t s, const CommandData& c) {
    const auto it = ARGameConfig::users.find(s);
    if (it == ARGameConfig::users.end()) return;
    // Before MatchStart sets `mapLoaded`, positions are taken on the server alone.
    if (!ARGameConfig::mapLoaded && !ARGameConfig::isServer) return;
    const ArFrame::PostionData pose = ArFrame::ReadPostion(std::span<const uint8_t>(c.buffer).subspan(4));
    ARGameConfig::msgIds[s] = pose.number;
    if (const auto entity = entitys.find(s); entity != entitys.end())
        if (engine::GameObject* proxy = entity->second.Get()) {
            // The proxy was made inactive; the first accepted position shows it, so it does not
            // appear at a place the player never reported.
            proxy->SetActive(true);
            proxy->GetTransform().SetLocalPosition(pose.position);
            proxy->GetTransform().SetLocalRotation(pose.rotation);
        }
    Qiqiu* balloon = Find(usersQiqiu, s);
    if (!balloon) return;
    engine::Transform& t = balloon->GetTransform();
    const engine::Vector3 point = pose.position + kBalloonRaise;
    // A dead balloon jumps straight to the player, so that it reappears there and does not glide
    // over from where it popped. A live one is eased: at a frame time of 1/60 s the factor is 6/60
    // = 0.1, closing a tenth of the gap per position handled.
    if (balloon->IsDie())
        t.SetLocalPosition(point);
    else
        t.SetLocalPosition(engine::Vector3::Lerp(t.LocalPosition(), point, engine::Time::DeltaTime() * kBalloonFollow));
    // Runs after the move, so the balloon begins at its new place. A player marked as hit keeps
    // the balloon down until the Relive frame.
    if (it->second.alive && balloon->IsDie()) balloon->Begin();
}

}  // namespace game
