/*
 * Runs single-player rounds by reacting to bus messages. Loading ends by setting canStart and
 * Msg_ARStart sets arStart; whichever comes second calls GameStart, so play begins only when both
 * hold. From then on the archer's Msg_Ready brings the next arrow, and Msg_QiqiuDie brings a new
 * balloon. GameOver hides the hand and returns the balloons but stays subscribed, so ReTry can
 * open another round with what is already loaded. Leaving removes both subscriptions before the
 * object is destroyed.
 */
#include "src/ar/game/ARGame.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ArHand.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/data/player/UserData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/ModeController.h"

namespace game {

void ARGame::Awake() {
    ModeController::EnterMode();
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* cam = root.FindChild("arcamera")) ShootCamera = &cam->GetTransform();
    if (engine::GameObject* pool = root.FindChild("qPool")) qPool = pool->GetComponent<QiqiuPool>();
    if (engine::GameObject* pool = root.FindChild("aPool")) aPool = pool->GetComponent<ArrowPool>();
    if (!ShootCamera || !qPool || !aPool)
        engine::Log::Error(
            "ARGame: the controller lacks \"arcamera\", \"qPool\" or \"aPool\"; the game cannot run");
    Listen(true);
    // The session keeps this callback, so it holds a handle rather than a bare pointer; a report
    // arriving after destruction finds null and does nothing.
    engine::Handle<ARGame> self(this);
    anchorSubscription_ = ArSessionService::Instance().SubscribePlaneAdded([self](const ArPose& pose) {
        if (ARGame* game = self.Get()) game->AddAnchor(pose);
    });
}

void ARGame::Listen(bool on) {
    // OnCloseSelf and OnDestroy both call Listen(false); the flag turns the second call into a
    // no-op.
    if (on == listening_) return;
    listening_ = on;
    static const ModeController::Row<ARGame> rows[] = {
        {MessageDefine::Msg_ARStart, &ARGame::OnARStart},
        {MessageDefine::Msg_Ready, &ARGame::OnReady},
        {MessageDefine::Msg_Shoot, &ARGame::OnShoot},
        {MessageDefine::Msg_QiqiuDie, &ARGame::ChargeOneQiqiu},
        {MessageDefine::Msg_GameOver, &ARGame::GameOver},
        {MessageDefine::Msg_Retry, &ARGame::ReTry},
        {MessageDefine::CLOSE_ONEVSONE, &ARGame::OnCloseSelf},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, rows);
}

void ARGame::Unsubscribe() {
    // Zero stands for no subscription, so a second call does nothing.
    if (anchorSubscription_ == 0) return;
    ArSessionService::Instance().Unsubscribe(anchorSubscription_);
    anchorSubscription_ = 0;
}

void ARGame::Start() {
    ARGameConfig::Init();
    StartRoutine(Load());
    Statistics::GA_DesignEvent("start_ar_single");
}

// Each report overwrites the last: balloons placed later start from the newest pose, while those
// already out are not moved by it.
void ARGame::AddAnchor(const ArPose& pose) { _anchor = pose; }

// ---- Loading: the hand, then the arrows, then a second for the pool.

engine::Routine ARGame::Load() {
    // Lives in the coroutine's frame, so its address stays valid while the load is awaited. If it
    // is still null afterwards, the hand is skipped and the arrows load all the same.
    std::shared_ptr<engine::Template> templ;
    co_await ModeController::LoadTemplate("ARGame", kHandPath, &templ);
    if (templ) MakeHand(*templ);
    const int arrowId = UserData::GetInstance().GetEquipArrow();
    if (ArrowPool* pool = aPool.Get()) pool->LoadPrefab(kArrowPathPrefix + std::to_string(arrowId));
    // A fixed wait, not a signal that the arrows have loaded, is what allows the start.
    co_await engine::WaitSeconds{kArrowsSettleSeconds};
    canStart = true;
    // Covers a player who pressed start during loading: OnARStart found canStart false and left
    // the start to this line.
    if (arStart) GameStart();
}

void ARGame::MakeHand(const engine::Template& templ) { contrl1 = ArHand::Make(templ, ShootCamera.Get(), combine1); }

// ---- Play.

void ARGame::OnARStart(const funmsg::Payload&) {
    arStart = true;
    // Balloons do not wait for the hand; they appear even while Load is still running.
    StartRoutine(SpawnNine());
    if (canStart) GameStart();
}

void ARGame::GameStart() {
    if (engine::GameObject* hand = ARGameConfig::Hand1.Get()) hand->SetActive(true);
    ArmArrow();
    if (ARHeroContrl* archer = contrl1.Get()) archer->Ready();
}

void ARGame::ArmArrow() { ArHand::Arm(aPool.Get(), arrow, 0); }

// Follows each shot by the archer's ready delay. The hand goes back to rest before the new arrow
// is armed, and the archer is readied last, once the arrow is there.
void ARGame::OnReady(const funmsg::Payload&) {
    ARHeroContrl* archer = contrl1.Get();
    if (archer) archer->ResetPos();
    ArmArrow();
    if (archer) archer->Ready();
}

void ARGame::OnShoot(const funmsg::Payload&) {}

engine::Routine ARGame::SpawnNine() {
    for (int i = 0; i < kBalloons; ++i) {
        PlaceOne(kFirstSpread);
        co_await engine::NextFrame{};
    }
}

void ARGame::PlaceOne(const Spread& spread) {
    QiqiuPool* pool = qPool.Get();
    Qiqiu* balloon = pool ? pool->GetQiqiu() : nullptr;
    // No pool or no balloon to give simply means one balloon fewer; nothing retries later.
    if (!balloon) return;
    const float d = engine::Random::Range(spread.minDistance, spread.maxDistance);
    const float y = engine::Random::Range(spread.minHeight, spread.maxHeight);
    const float a = engine::Random::Range(0.0f, 360.0f);
    const engine::Vector3 origin = _anchor ? _anchor->position : engine::Vector3::zero();
    // With no plane reported, d = 10 and y = 3 give (0, 3, 10). The turn about the vertical then
    // keeps the height of 3 and the horizontal distance of 10 from the world's origin.
    const engine::Vector3 p = origin + engine::Vector3{0, y, d};
    balloon->GetTransform().SetPosition(engine::Quaternion::Euler(0, a, 0) * p);
    balloon->Begin();
}

void ARGame::ChargeOneQiqiu(const funmsg::Payload&) { PlaceOne(kReplacementSpread); }

void ARGame::GameOver(const funmsg::Payload&) {
    if (ARHeroContrl* archer = contrl1.Get()) {
        // Blocks the archer's touches and a late Msg_OnVertical, both of which test canOp, before
        // the hand is put back.
        archer->canOp = false;
        archer->ResetPos();
    }
    if (engine::GameObject* hand = ARGameConfig::Hand1.Get()) hand->SetActive(false);
    if (QiqiuPool* pool = qPool.Get()) pool->UnuseAll();
    Statistics::GA_DesignEvent("end_ar_single");
}

void ARGame::ReTry(const funmsg::Payload&) {
    // Score and clock must be reset before the new round starts; the window's clock counts down
    // the TimeRemain set here.
    ARGameConfig::Init();
    if (engine::GameObject* hand = ARGameConfig::Hand1.Get()) {
        engine::Transform& t = hand->GetTransform();
        t.SetLocalRotation(engine::Quaternion::identity());
        t.SetLocalPosition(engine::Vector3::zero());
        t.SetLocalScale({1, 1, 1});
    }
    StartRoutine(SpawnNine());
    GameStart();
}

// ---- Leaving.

void ARGame::OnCloseSelf(const funmsg::Payload&) {
    if (engine::Transform* cam = ShootCamera.Get()) {
        // Counting down keeps the remaining indexes valid if a child leaves the list at once;
        // three children are visited as 2, 1, 0, and with none the body never runs.
        for (size_t i = cam->ChildCount(); i-- > 0;) engine::Destroy(cam->GetChild(i)->GetGameObject());
    }
    Listen(false);
    Unsubscribe();
    engine::Destroy(GetGameObject());
}

// The bus and the session hold their listeners strongly: a controller destroyed another way removes them.
void ARGame::OnDestroy() {
    Listen(false);
    Unsubscribe();
}

}  // namespace game
