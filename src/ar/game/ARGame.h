#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/ar/game/ArHand.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class QiqiuPool;  // the hand's and the arrows' types come with ArHand.h

// The scene controller of the single-player AR game, made from "prefab/gamelogic/ar" (children "arcamera",
// "qPool" and "aPool"). Creation readies the mode and listens; the first frame loads the hand under the AR
// camera, then the arrows, and a second later may start. Play spawns nine balloons around the first plane the
// session reported (one per frame); each pop spawns one replacement further out. The clock lives in the game
// window, which ends the game with "Msg_GameOver". "CLOSE_ONEVSONE" takes everything down. Positions are
// metres in the session's world frame. Main thread only.
class ARGame : public engine::Component {
public:
    static constexpr const char* kHandPath = ArHand::kHandPath;
    static constexpr const char* kArrowPathPrefix = ArHand::kArrowPathPrefix;
    static constexpr int kBalloons = 9;
    static constexpr float kArrowsSettleSeconds = 1;
    struct Spread {
        float minDistance, maxDistance, minHeight, maxHeight;
    };
    static constexpr Spread kFirstSpread{4, 25, 1, 5};
    static constexpr Spread kReplacementSpread{4, 30, 1, 5};

    // Read by both AR game windows; no code clears it.
    static inline bool isSupport = true;

    engine::Handle<engine::Transform> ShootCamera;
    engine::Handle<CombineHand> combine1;
    engine::Handle<ARHeroContrl> contrl1;
    engine::Handle<ARArrowCotrl> arrow;
    bool canStart = false;
    bool arStart = false;
    std::optional<ArPose> _anchor;
    engine::Handle<QiqiuPool> qPool;
    engine::Handle<ArrowPool> aPool;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnARStart(const funmsg::Payload& data);
    void OnReady(const funmsg::Payload& data);
    void OnShoot(const funmsg::Payload& data);
    void ChargeOneQiqiu(const funmsg::Payload& data);
    void GameOver(const funmsg::Payload& data);
    void ReTry(const funmsg::Payload& data);
    void OnCloseSelf(const funmsg::Payload& data);
    void AddAnchor(const ArPose& pose);

    void GameStart();
    // One balloon at a random place of `spread` around the anchor, turned about the world's vertical.
    void PlaceOne(const Spread& spread);

private:
    engine::Routine Load();
    engine::Routine SpawnNine();
    void MakeHand(const engine::Template& templ);
    void ArmArrow();
    void Listen(bool on);
    void Unsubscribe();

    bool listening_ = false;
    int anchorSubscription_ = 0;
};

}  // namespace game
