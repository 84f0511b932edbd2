#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/multi/ArUser.h"
#include "src/ar/lan/ArDiscovery.h"
#include "src/ar/lan/DataType.h"
#include "src/ar/lan/KcpService.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class ARArrowCotrl;
class ARHeroContrl;
class ArrowPool;
class CombineHand;
class GrayEffect;
class Qiqiu;
struct ArTip;

// One received frame waiting for the main thread: its type and the frame from the sender id on.
struct CommandData {
    DataType cmdType = DataType::Broadcast;
    std::vector<uint8_t> buffer;
    std::optional<ArUser> user;    // UserInfo, read on the runner thread by the frame check
    std::optional<ArHitData> hit;  // Hit
};

// The scene controller of the multi-player AR game, made from "prefab/gamelogic/multiar" (children
// "AR Session Origin/AR Camera" with the camera, the AR session camera and the grey effect, "root" for the
// peers' objects and "aPool" for the local arrows). It finds the nearby phones (discovery), opens a session
// to each through the session layer, gathers readiness, elects the lowest id as the server, places and
// reports the shared reference point, runs the countdown and the match (peers' proxies, balloons and arrow
// replays, hits, deaths and relives, the 120 s clock on real time) and closes everything when the player
// leaves. The session layer's runner threads and the discovery thread only queue work (under `netMutex_`)
// or answer through the thread-safe session layer; everything else runs on the main thread, once a frame.
// The class is one; its files split it by concern: the session flow, discovery and the match.
class ARWorldMapController : public engine::Component, public IOHandler {
public:
    static constexpr const char* kCameraPath = "AR Session Origin/AR Camera";
    static constexpr const char* kBalloonPath = "prefab/ar/qiqiu";
    static constexpr const char* kRebornPath = "prefab/ar/reborn";
    static constexpr float kBroadcastSeconds = 0.5f;
    static constexpr float kReadySeconds = 0.5f;
    static constexpr float kPlaceSeconds = 0.1f;
    static constexpr float kArrowsSettleSeconds = 1;
    static constexpr float kLeaveAckSeconds = 3;        // real time a leaving phone waits for its LeaveAcks
    static constexpr double kPostionSeconds = 1.0 / 15;  // real time between two position frames
    static constexpr float kBalloonScale = 0.5f;
    static constexpr float kBalloonFollow = 6;  // of the way to the proxy's point per second
    static inline const engine::Vector3 kRebornOffset{0, -1, 0};
    static inline const engine::Vector3 kBowOffset{0, -0.05f, 0.322f};
    static inline const engine::Vector3 kBalloonRaise{0, 1, 0};

    // Set up with the scene object.
    engine::Handle<engine::Transform> ShootCamera;
    engine::Handle<engine::Transform> root;
    engine::Handle<ArrowPool> aPool;
    engine::Handle<GrayEffect> grayEffect;

    // Session flow.
    uint32_t myKcpId = 0;
    std::vector<uint8_t> _broadcastBuff;
    std::vector<uint8_t> _myInfoBuff;
    bool _broadcast = false;
    float _counter = 0;
    bool senReady = false;
    float readyCounter = 0;
    bool arStart = false;
    bool isCLosed = false;
    std::optional<ArPose> arPoint;
    std::vector<std::vector<uint8_t>> _worldMapClips;
    int32_t worldMapTotalLen = 0;

    // Match.
    std::map<uint32_t, engine::Handle<engine::GameObject>> entitys;
    std::map<uint32_t, engine::Handle<Qiqiu>> usersQiqiu;
    std::map<uint32_t, engine::Handle<ArrowPool>> usersPool;
    engine::Handle<ARHeroContrl> contrl1;
    engine::Handle<CombineHand> combine1;
    engine::Handle<ARArrowCotrl> arrow;
    bool canStart = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Runner threads of the session layer: checks the frame and queues it, nothing else.
    void onDataRead(uint32_t id, std::span<const uint8_t> data) override;

    // Bus handlers.
    void OnARReady(const funmsg::Payload& data);
    void OnCountStart(const funmsg::Payload& data);
    void OnScan(const funmsg::Payload& data);
    void OnBuild(const funmsg::Payload& data);
    void OnCloseSelf(const funmsg::Payload& data);
    void OnUserDisConnect(const funmsg::Payload& data);
    void OnReady(const funmsg::Payload& data);
    void OnShoot(const funmsg::Payload& data);
    void OnQiqiuDie(const funmsg::Payload& data);
    void OnShootArrow(const funmsg::Payload& data);

    // The name shown for the player `id`: this phone's own for its id.
    std::string NameOf(uint32_t id) const;
    bool Closed() const { return closed_; }
    // Datagrams heard by the discovery socket (any thread).
    uint64_t DiscoveryHeard() const { return discovery_.heard(); }
    // The bus handlers this controller added; zero once it closed.
    size_t ListenerCount() const { return listening_ ? kListenerCount : 0; }
    static const size_t kListenerCount;

private:
    using Handler = void (ARWorldMapController::*)(uint32_t sender, const CommandData& command);
    struct FrameRow {
        DataType type;
        Handler handler;
    };
    static const FrameRow kFrameRows[];

    // Session flow (ARWorldMapController.cpp).
    void Listen(bool on);
    void HandleQueued();
    void Dispatch(const CommandData& command);
    void StepReady();
    void StepCountdown();
    void SendReady();
    void CheckAllReady();
    void ElectServer();
    bool Known(uint32_t id) const;
    engine::Routine PlaceReferencePoint();
    void OnReferencePointAdded(const ArPose& pose);
    void PeerGone(uint32_t id);
    engine::Routine WaitLeaveAcks();
    void CloseSession();
    void Send(uint32_t id, std::span<const uint8_t> frame);
    static void Log(const std::string& text);

    void OnSyncMap(uint32_t s, const CommandData& c);
    void OnCollaboration(uint32_t s, const CommandData& c);
    void OnSyncServer(uint32_t s, const CommandData& c);
    void OnUserInfo(uint32_t s, const CommandData& c);
    void OnStartCounter(uint32_t s, const CommandData& c);
    void OnLeave(uint32_t s, const CommandData& c);
    void OnUserInfoAck(uint32_t s, const CommandData& c);
    void OnFindArcheryIcon(uint32_t s, const CommandData& c);
    void OnReadyFrame(uint32_t s, const CommandData& c);
    // A peer's Ready with its player count, once its record is known.
    void CountReady(uint32_t s, int32_t count);
    void OnLeaveAck(uint32_t s, const CommandData& c);

    // Discovery (ARWorldMapDiscovery.cpp).
    void StartDiscovery();
    void StepDiscovery();
    void StopDiscovery();
    // Discovery thread.
    void Discovered(uint32_t id, const std::string& address);

    // Match (ARWorldMapMatch.cpp).
    engine::Routine LoadAssets();
    void MakePeerObjects(uint32_t id, const ArUser& user);
    void RemovePeerObjects(uint32_t id);
    void MatchStart();
    void StepMatch();
    void SendPostion();
    void ArmArrow();
    void Die();
    void Relive();
    void GameOver();
    void CountHit(uint32_t shooter, uint32_t target, std::string dest);
    void Tip(const ArTip& tip);
    void OnPostion(uint32_t s, const CommandData& c);
    void OnShootFrame(uint32_t s, const CommandData& c);
    void OnHit(uint32_t s, const CommandData& c);
    void OnRelive(uint32_t s, const CommandData& c);

    std::mutex netMutex_;                // _netCmds only
    std::vector<CommandData> _netCmds;   // runner threads append, the main thread takes
    std::deque<CommandData> _cmds;       // main thread
    ArDiscovery discovery_;
    engine::Handle<engine::GameObject> rebornSelf_;  // the reborn effect under the camera
    std::shared_ptr<engine::Template> balloonTemplate_;
    std::shared_ptr<engine::Template> rebornTemplate_;
    bool layerRunning_ = false;
    bool listening_ = false;
    bool closed_ = false;
    bool countdownOver_ = false;  // the countdown ran out; the match begins once the assets are in
    double nextPostionAt_ = 0;
    static constexpr size_t kEarlyReadyLimit = 16;
    std::map<uint32_t, int32_t> earlyReady_;  // Ready counts of senders whose record has not come yet
    int referenceSubscription_ = 0;
};

}  // namespace game
