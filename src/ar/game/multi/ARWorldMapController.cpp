/*
 * Runs the multi-player AR game on one phone, from finding peers and agreeing on a server to the
 * countdown, the match and leaving. The session layer's threads enter at onDataRead, which checks
 * and queues frames; Update takes the queue over and sends each command through kFrameRows to its
 * handler. Messages from the rest of the program come in through kBusRows. The handlers share the
 * players and their counts in ARGameConfig, so a flag and its counter must change together.
 * CloseSession tears the session down once, and closed_ then keeps Update idle.
 */
#include "src/ar/game/multi/ARWorldMapController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArModeSwitch.h"
#include "src/ar/game/ArTip.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/lan/ArFrame.h"
#include "src/ar/lan/KcpManager.h"
#include "src/data/player/UserData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/ModeController.h"

namespace game {
namespace {

const char* TypeName(DataType type) {
    // Indexed by the value of the type, so the order must follow DataType. Used for the log only.
    static const char* const names[] = {"SyncMap",      "Collaboration", "Postion", "SyncServer", "UserInfo",
                                        "Shoot",        "Hit",           "Relive",  "StartCounter", "Leave",
                                        "UserInfoAck",  "FindArcheryIcon", "Ready", "LeaveAck"};
    const auto index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : "Broadcast";
}

// Little-endian, as every field of a frame; zero bytes past the end (the payload was checked).
uint32_t UInt32At(std::span<const uint8_t> bytes, size_t offset) {
    // Example: the bytes 10 27 00 00 (hex) give 0x10 + (0x27 << 8) = 10000.
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

int32_t Int32At(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int32_t>(UInt32At(bytes, offset));
}

// The buffer begins with the sender's id, because onDataRead copies the frame from kIdOffset on.
uint32_t SenderOf(const CommandData& command) { return UInt32At(command.buffer, 0); }

// What follows the four id bytes; empty when the buffer holds no more than the id.
std::span<const uint8_t> PayloadOf(const CommandData& command) {
    return command.buffer.size() > 4 ? std::span<const uint8_t>(command.buffer).subspan(4)
                                     : std::span<const uint8_t>();
}

// Listen passes this same table for subscribing and unsubscribing, so a row added here is also
// taken off again.
const ModeController::Row<ARWorldMapController> kBusRows[] = {
    {MessageDefine::Msg_ARReady, &ARWorldMapController::OnARReady},
    {MessageDefine::Msg_ArCountStart, &ARWorldMapController::OnCountStart},
    {MessageDefine::Msg_ArScan, &ARWorldMapController::OnScan},
    {MessageDefine::Msg_ArBuild, &ARWorldMapController::OnBuild},
    {MessageDefine::CLOSE_ONEVSONE, &ARWorldMapController::OnCloseSelf},
    {MessageDefine::Msg_ArUserDisConnect, &ARWorldMapController::OnUserDisConnect},
    {MessageDefine::Msg_Ready, &ARWorldMapController::OnReady},
    {MessageDefine::Msg_Shoot, &ARWorldMapController::OnShoot},
    {MessageDefine::Msg_QiqiuDie, &ARWorldMapController::OnQiqiuDie},
    {MessageDefine::Msg_ArShootArrow, &ARWorldMapController::OnShootArrow},
};

}  // namespace

const size_t ARWorldMapController::kListenerCount = std::size(kBusRows);

// Dispatch searches this table by type; a command whose type has no row is dropped without a log
// line.
const ARWorldMapController::FrameRow ARWorldMapController::kFrameRows[] = {
    {DataType::SyncMap, &ARWorldMapController::OnSyncMap},
    {DataType::Collaboration, &ARWorldMapController::OnCollaboration},
    {DataType::Postion, &ARWorldMapController::OnPostion},
    {DataType::SyncServer, &ARWorldMapController::OnSyncServer},
    {DataType::UserInfo, &ARWorldMapController::OnUserInfo},
    {DataType::Shoot, &ARWorldMapController::OnShootFrame},
    {DataType::Hit, &ARWorldMapController::OnHit},
    {DataType::Relive, &ARWorldMapController::OnRelive},
    {DataType::StartCounter, &ARWorldMapController::OnStartCounter},
    {DataType::Leave, &ARWorldMapController::OnLeave},
    {DataType::UserInfoAck, &ARWorldMapController::OnUserInfoAck},
    {DataType::FindArcheryIcon, &ARWorldMapController::OnFindArcheryIcon},
    {DataType::Ready, &ARWorldMapController::OnReadyFrame},
    {DataType::LeaveAck, &ARWorldMapController::OnLeaveAck},
};

void ARWorldMapController::Log(const std::string& text) { engine::Log::Info("AR: " + text); }

// ---- Creation and start.

void ARWorldMapController::Awake() {
    engine::GameObject& self = *GetGameObject();
    if (engine::GameObject* cam = self.FindChild(kCameraPath)) {
        ShootCamera = &cam->GetTransform();
        grayEffect = cam->GetComponent<GrayEffect>();
    }
    if (engine::GameObject* holder = self.FindChild("root")) root = &holder->GetTransform();
    if (engine::GameObject* pool = self.FindChild("aPool")) aPool = pool->GetComponent<ArrowPool>();
    if (!ShootCamera || !root || !aPool || !grayEffect)
        engine::Log::Error("ARWorldMapController: the controller lacks \"" + std::string(kCameraPath) +
                           "\" with its GrayEffect, \"root\" or \"aPool\"; the game cannot run");

    ARGameConfig::FillHead();
    // The session table is made from the settings' configuration, so the own id is the one the layer uses.
    SessionManager::Configure(KcpLanConfig::FromSettings(engine::Settings::Instance()));
    ArUser& me = ARGameConfig::self;
    // The record outlives the controller, so it is reset before filling; otherwise flags such as
    // isReady would carry over from an earlier game.
    me = ArUser{};
    const UserData& user = UserData::GetInstance();
    me.bow = user.GetEquipBow();
    me.arrow = user.GetEquipArrow();
    me.deviceName = CppBridge::GetIOSDeviceName();
    me.kcpId = SessionManager::MyKcpId();
    ARGameConfig::usersGrades.Add(me.kcpId);
    ModeController::EnterMode();

    balloonTemplate_ = ResourcesManager::LoadTemplateSync(kBalloonPath);
    rebornTemplate_ = ResourcesManager::LoadTemplateSync(kRebornPath);
    if (!balloonTemplate_ || !rebornTemplate_)
        engine::Log::Error("ARWorldMapController: no balloon or reborn effect template; peers show without them");
    // Peers may already be in the list when the controller is made, so their objects are made
    // here; OnUserInfo does it for those who come later. The templates are loaded before this.
    for (const auto& [id, peer] : ARGameConfig::users) MakePeerObjects(id, peer);

    Listen(true);
    // The callback holds a handle instead of `this`, so a call after the controller is gone does
    // nothing.
    engine::Handle<ARWorldMapController> handle(this);
    referenceSubscription_ = ArSessionService::Instance().SubscribeReferencePointAdded([handle](const ArPose& pose) {
        if (ARWorldMapController* controller = handle.Get()) controller->OnReferencePointAdded(pose);
    });
}

void ARWorldMapController::Start() {
    myKcpId = SessionManager::MyKcpId();
    _broadcastBuff = ArFrame::Discovery(myKcpId);
    try {
        // From here on frames can arrive on other threads. If init throws, layerRunning_ stays
        // false and the rest of the start still runs, without a connection.
        KcpManager::getInstance().init(static_cast<IOHandler*>(this));
        layerRunning_ = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ARWorldMapController: the session layer did not start (") + e.what() +
                           "); no phone can be reached. Free the session port and enter again");
    }
    _myInfoBuff = ArFrame::UserInfo(ARGameConfig::self);
    ARGameConfig::Init();
    ARGameConfig::LoadMultiTime();
    StartDiscovery();
    StartRoutine(LoadAssets());
    Statistics::GA_DesignEvent("start_ar_multiplayer");
}

void ARWorldMapController::Listen(bool on) {
    // Makes a repeated call harmless: both CloseSession and OnDestroy unsubscribe.
    if (on == listening_) return;
    listening_ = on;
    Bus().Listen(on, this, kBusRows);
}

// ---- The session layer's threads.

void ARWorldMapController::onDataRead(uint32_t id, std::span<const uint8_t> data) {
    // Runs on a thread of the session layer, so it must touch no game state. The bytes are copied
    // because the command is handled later, in Update, and the lock covers only the push.
    const std::optional<ArFrame::Received> frame = ArFrame::Check(id, data);
    if (!frame) return;
    Log(std::string("Receive Type: ") + TypeName(frame->type));
    CommandData command;
    command.cmdType = frame->type;
    command.buffer.assign(data.begin() + ArFrame::kIdOffset, data.end());
    command.user = frame->user;
    command.hit = frame->hit;
    std::lock_guard lock(netMutex_);
    _netCmds.push_back(std::move(command));
}

// ---- The frame loop.

void ARWorldMapController::Update() {
    if (closed_) return;
    HandleQueued();
    // A handled frame, such as the last LeaveAck, can close the session; the steps below would
    // then work on cleared state.
    if (closed_) return;
    StepDiscovery();
    StepReady();
    StepCountdown();
    StepMatch();
}

void ARWorldMapController::HandleQueued() {
    {
        // The lock is held only while the commands move to _cmds, so handlers run without it and
        // the network threads do not wait for them.
        std::lock_guard lock(netMutex_);
        for (CommandData& command : _netCmds) _cmds.push_back(std::move(command));
        _netCmds.clear();
    }
    // The count is taken once, so a command added to _cmds by a handler waits for the next frame.
    // If the second of three commands closes the session, the third is not dispatched.
    for (size_t count = _cmds.size(); count > 0 && !_cmds.empty() && !closed_; --count) {
        // Taken out of the queue before the handler runs, so the handler may change _cmds without
        // harming the command in use.
        const CommandData command = std::move(_cmds.front());
        _cmds.pop_front();
        Dispatch(command);
    }
}

void ARWorldMapController::Dispatch(const CommandData& command) {
    for (const FrameRow& row : kFrameRows)
        if (row.type == command.cmdType) return (this->*row.handler)(SenderOf(command), command);
}

void ARWorldMapController::StepReady() {
    // Repeats Ready every kReadySeconds until CheckAllReady clears senReady, so a peer that missed
    // one, or has since learned of more players, catches up.
    if (!senReady) return;
    readyCounter += engine::Time::DeltaTime();
    if (readyCounter < kReadySeconds) return;
    readyCounter = 0;
    SendReady();
}

void ARWorldMapController::StepCountdown() {
    if (ARGameConfig::started || !ARGameConfig::startCount) return;
    // Only the server counts time; the other phones get StartCounter from its frames. The value is
    // sent before the zero test, so the last one goes out too.
    if (ARGameConfig::isServer) {
        ARGameConfig::StartCounter -= engine::Time::DeltaTime();
        ARGameConfig::SendToAll(ArFrame::StartCounter(ARGameConfig::StartCounter));
    }
    if (ARGameConfig::StartCounter > 0) return;
    ARGameConfig::StartCounter = 0;
    ARGameConfig::startCount = false;
    // Remembers that the countdown ran out: OnStartCounter then does not begin a new one on a late
    // frame, and the fact is kept when canStart is not yet set.
    countdownOver_ = true;
    if (canStart) MatchStart();
}

void ARWorldMapController::Send(uint32_t id, std::span<const uint8_t> frame) {
    KcpManager::getInstance().Send(id, frame);
}

bool ARWorldMapController::Known(uint32_t id) const {
    return id == ARGameConfig::self.kcpId || ARGameConfig::users.contains(id);
}

std::string ARWorldMapController::NameOf(uint32_t id) const {
    if (id == ARGameConfig::self.kcpId) return ARGameConfig::self.deviceName;
    const auto it = ARGameConfig::users.find(id);
    return it != ARGameConfig::users.end() ? it->second.deviceName : std::string();
}

// ---- Frames of the session flow.

void ARWorldMapController::OnSyncMap(uint32_t, const CommandData& c) {
    // Each frame carries one piece of the map: its number, the number of the last piece, then the
    // data from byte 8. A payload of 1008 bytes thus adds 1000 to worldMapTotalLen.
    StopDiscovery();
    if (ARGameConfig::mapLoaded) return;
    const std::span<const uint8_t> p = PayloadOf(c);
    const int32_t clip = Int32At(p, 0);
    const int32_t last = Int32At(p, 4);
    Log("Receive Map " + std::to_string(clip) + "---" + std::to_string(last));
    // Pieces are stored in order of arrival and the one numbered `last` completes the map, so the
    // sender must send them in order.
    _worldMapClips.emplace_back(p.begin() + 8, p.end());
    worldMapTotalLen += static_cast<int32_t>(p.size() - 8);
    if (clip != last) return;
    ArSessionService::Instance().Reset();
    Bus().RunListener(MessageDefine::Msg_ArReceiveMap);
}

// Collaboration frames change nothing.
void ARWorldMapController::OnCollaboration(uint32_t, const CommandData&) {}

void ARWorldMapController::OnSyncServer(uint32_t, const CommandData& c) {
    const uint32_t server = ArFrame::ReadSyncServer(PayloadOf(c));
    if (!Known(server)) {
        Log("ignored a server " + std::to_string(server) + " that is no player of this game");
        return;
    }
    // Each phone that holds an election sends this frame, so it can come several times. The server
    // is updated each time, but the message below goes out from here only once.
    ARGameConfig::self.serverKcpId = server;
    ARGameConfig::isServer = server == ARGameConfig::self.kcpId;
    if (ARGameConfig::ready) return;
    ARGameConfig::ready = true;
    Bus().RunListener(MessageDefine::Msg_ArSyncServer);
}

void ARWorldMapController::OnUserInfo(uint32_t s, const CommandData& c) {
    const std::span<const uint8_t> p = PayloadOf(c);
    const std::string text(p.begin(), p.end());
    Log("收到user info1：" + std::to_string(s));
    Log("收到user info2：" + text);
    // A record counts only when it describes its own sender; one phone cannot enter another.
    if (!c.user || c.user->kcpId != s) return;
    if (!ARGameConfig::users.contains(s)) {
        Log("收到user info3：" + text);
        ArUser peer = *c.user;
        // leaveAck means that the peer answered this phone's Leave, so a value from the frame must
        // not stand.
        peer.leaveAck = false;
        // Stored before CountReady, which looks the peer up and ignores an unknown one.
        ARGameConfig::users[s] = peer;
        MakePeerObjects(s, peer);
        // Its Ready may have come first (it pressed Ready before it heard our discovery): it counts now,
        // since the peer stops repeating it once it sees everyone ready.
        if (const auto early = earlyReady_.find(s); early != earlyReady_.end()) {
            const int32_t count = early->second;
            earlyReady_.erase(early);
            CountReady(s, count);
        }
    }
    const uint32_t named = c.user->serverKcpId;
    // A known server is not replaced. The check comes after the sender was stored, so a sender
    // that names itself is accepted.
    if (!ARGameConfig::HasServer() && named != 0 && Known(named)) ARGameConfig::self.serverKcpId = named;
    // Sent for a peer already known as well, since this answer is what sets usersAck on the other
    // phone.
    Send(s, ArFrame::Build(DataType::UserInfoAck));
}

void ARWorldMapController::OnStartCounter(uint32_t, const CommandData& c) {
    const std::span<const uint8_t> p = PayloadOf(c);
    const int32_t ms = Int32At(p, 0);
    if (ARGameConfig::startCount || ARGameConfig::started || countdownOver_) {
        // Ticks when the whole second changes, so the old value must be compared before it is
        // overwritten: 7.2 stored and 6980 ms received gives 7 against 6, a tick; 7184 ms gives
        // none.
        if (static_cast<int32_t>(std::floor(ARGameConfig::StartCounter)) != ms / 1000)
            Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"clock_tik", false});
        ARGameConfig::StartCounter = ArFrame::ReadStartCounter(p);
        return;
    }
    // The first frame starts the countdown on this phone; startCount sends the following ones into
    // the branch above.
    ARGameConfig::startCount = true;
    Bus().RunListener(MessageDefine::Msg_ArSyncCountStart);
    engine::Log::Info("StartCounter: " + std::to_string(ms));
    ARGameConfig::StartCounter = ArFrame::ReadStartCounter(p);
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"clock_tik", false});
}

void ARWorldMapController::OnLeave(uint32_t s, const CommandData&) {
    // PeerGone reads the record with at(), which throws for an unknown id. A repeated Leave also
    // ends here once the peer is removed.
    if (!ARGameConfig::users.contains(s)) return;
    PeerGone(s);
}

void ARWorldMapController::OnUserInfoAck(uint32_t s, const CommandData&) {
    Log(std::to_string(s) + "已经有我了，不再给他发信息");
    ARGameConfig::usersAck.Set(s, true);
}

void ARWorldMapController::OnFindArcheryIcon(uint32_t s, const CommandData&) {
    const auto it = ARGameConfig::users.find(s);
    // The flag makes a peer count once in syncNum however often it reports; PeerGone uses the same
    // flag to take the count back.
    if (it == ARGameConfig::users.end() || it->second.showArcheryIcon) return;
    it->second.showArcheryIcon = true;
    ARGameConfig::syncNum += 1;
}

void ARWorldMapController::OnReadyFrame(uint32_t s, const CommandData& c) {
    // The number of players the sender sees, itself included.
    const int32_t count = ArFrame::ReadReady(PayloadOf(c));
    if (!ARGameConfig::users.contains(s)) {
        // Kept until its record arrives; a sender that never sends one changes nothing.
        if (earlyReady_.size() < kEarlyReadyLimit || earlyReady_.contains(s)) earlyReady_[s] = count;
        return;
    }
    CountReady(s, count);
}

void ARWorldMapController::CountReady(uint32_t s, int32_t count) {
    const auto it = ARGameConfig::users.find(s);
    if (it == ARGameConfig::users.end()) return;
    Log("收到 准备 +" + std::to_string(s));
    // Updated by every Ready, since the peer may have found more players meanwhile, whereas
    // readyNum rises only with the first one.
    it->second.playerNum = count;
    if (!it->second.isReady) {
        it->second.isReady = true;
        ARGameConfig::readyNum += 1;
        Log("准备数 +" + std::to_string(ARGameConfig::readyNum));
    }
    CheckAllReady();
}

void ARWorldMapController::OnLeaveAck(uint32_t s, const CommandData&) {
    const auto it = ARGameConfig::users.find(s);
    // Only an answer to our own Leave: a peer cannot close this phone's game by acknowledging unasked.
    if (it == ARGameConfig::users.end() || !isCLosed) return;
    it->second.leaveAck = true;
    if (ARGameConfig::IsAllAckLeave()) CloseSession();
}

// ---- Ready phase and election.

void ARWorldMapController::OnARReady(const funmsg::Payload&) {
    if (ARGameConfig::self.isReady) return;  // counted once: a second press would count this phone twice
    arStart = true;
    // Set before SendReady, whose CheckAllReady may clear it at once; set afterwards, it would
    // start the repeats again.
    senReady = true;
    ARGameConfig::self.isReady = true;
    ARGameConfig::readyNum += 1;
    SendReady();
}

void ARWorldMapController::SendReady() {
    // The + 1 is this phone: with two known peers it sends 3.
    ARGameConfig::SendToAll(ArFrame::Ready(static_cast<int32_t>(ARGameConfig::users.size()) + 1));
    CheckAllReady();
}

void ARWorldMapController::CheckAllReady() {
    // Checked after each Ready sent or counted, so a peer's late repeat can bring another
    // election; with the same players it has the same result.
    if (!ARGameConfig::IsAllUserPlayerSame() || !ARGameConfig::IsAllReady()) return;
    Log("全部准备 +" + std::to_string(ARGameConfig::readyNum));
    senReady = false;
    readyCounter = 0;
    ElectServer();
}

void ARWorldMapController::ElectServer() {
    // The lowest id wins, so phones with the same player list reach the same answer without a
    // vote: own id 30 with peers 12 and 45 makes 12 the server.
    uint32_t lowest = ARGameConfig::self.kcpId;
    for (const auto& [id, user] : ARGameConfig::users) lowest = std::min(lowest, id);
    ARGameConfig::self.serverKcpId = lowest;
    ARGameConfig::isServer = lowest == ARGameConfig::self.kcpId;
    Log("the server is " + std::to_string(lowest) + (ARGameConfig::isServer ? " (this phone)" : ""));
    ARGameConfig::SendToAll(ArFrame::SyncServer(lowest));
    Bus().RunListener(MessageDefine::Msg_ArSyncServer);
}

void ARWorldMapController::OnCountStart(const funmsg::Payload&) {
    ARGameConfig::startCount = true;
    ARGameConfig::StartCounter = ARGameConfig::StartTime;
}

// ---- The reference point.

void ARWorldMapController::OnScan(const funmsg::Payload&) { ArSessionService::Instance().Reset(); }

void ARWorldMapController::OnBuild(const funmsg::Payload&) {
    StopDiscovery();
    StartRoutine(PlaceReferencePoint());
}

engine::Routine ARWorldMapController::PlaceReferencePoint() {
    // Once a point is placed, a further Build adds none.
    if (arPoint) co_return;
    while (true) {
        // Looked up anew in every round, because the camera may be gone after a wait. Without a
        // camera or a surface in the middle of the screen the loop tries again after
        // kPlaceSeconds, without limit.
        engine::Transform* cam = ShootCamera.Get();
        const engine::Camera* camera = cam ? cam->GetGameObject()->GetComponent<engine::Camera>() : nullptr;
        ArPose hit;
        const engine::Vector2 middle{static_cast<float>(engine::Screen::Width() / 2),
                                     static_cast<float>(engine::Screen::Height() / 2)};
        if (camera && ArSessionService::Instance().Raycast(middle, *camera, hit)) {
            ArSessionService::Instance().AddReferencePoint(hit);
            arPoint = hit;
            co_await engine::WaitSeconds(kPlaceSeconds);
            co_return;
        }
        co_await engine::WaitSeconds(kPlaceSeconds);
    }
}

void ARWorldMapController::OnReferencePointAdded(const ArPose&) {
    Log("find arachery icon.");
    Bus().RunListener(MessageDefine::Msg_ARSyncMapComplete);
    // Only a phone that knows another phone as the server reports its find; the server counts it
    // in OnFindArcheryIcon.
    const uint32_t server = ARGameConfig::self.serverKcpId;
    if (!ARGameConfig::isServer && server != 0 && server != ARGameConfig::self.kcpId)
        Send(server, ArFrame::Build(DataType::FindArcheryIcon));
}

// ---- Leaving and closing.

void ARWorldMapController::PeerGone(uint32_t s) {
    const ArUser peer = ARGameConfig::users.at(s);
    // Takes back what OnFindArcheryIcon and CountReady added for this peer, while its flags are
    // still at hand; the record is erased through the message at the end.
    if (peer.showArcheryIcon) ARGameConfig::syncNum -= 1;
    if (peer.isReady) ARGameConfig::readyNum -= 1;
    // Lets the leaving phone close without waiting for its time limit.
    Send(s, ArFrame::Build(DataType::LeaveAck));
    if (ARGameConfig::started) {
        Tip(ArTip{TipType::Leave, "", peer.deviceName});
    } else if (s == ARGameConfig::self.serverKcpId && !ARGameConfig::isGameOver && !isCLosed) {
        StopDiscovery();
        engine::Handle<ARWorldMapController> handle(this);
        ArModeSwitch::Notice("Connection error", [handle] {
            if (ARWorldMapController* controller = handle.Get()) controller->CloseSession();
        });
    }
    // The payload must be exactly a uint32_t, the type OnUserDisConnect asks for.
    Bus().RunListener(MessageDefine::Msg_ArUserDisConnect, s);
}

void ARWorldMapController::OnUserDisConnect(const funmsg::Payload& data) {
    const uint32_t* id = PayloadAs<uint32_t>(data);
    if (!id || !ARGameConfig::users.contains(*id)) return;
    const uint32_t k = *id;
    // The record is kept in leftUsers, so the peer can still be looked up after it has left users.
    ARGameConfig::leftUsers[k] = ARGameConfig::users.at(k);
    ARGameConfig::users.erase(k);
    ARGameConfig::usersAck.Erase(k);
    RemovePeerObjects(k);
    // Elected only after the erase, or the departed phone could win again.
    if (k == ARGameConfig::self.serverKcpId) ElectServer();
    // The departed peer owes no LeaveAck any more, so it may have been the last one this phone was
    // waiting for.
    if (isCLosed && ARGameConfig::IsAllAckLeave()) CloseSession();
}

void ARWorldMapController::OnCloseSelf(const funmsg::Payload&) {
    if (isCLosed) return;
    // isCLosed means that leaving has begun, closed_ that the session is torn down. It is set
    // before Leave goes out because OnLeaveAck ignores answers without it.
    isCLosed = true;
    StopDiscovery();
    if (ARGameConfig::isGameOver || ARGameConfig::users.empty()) {
        CloseSession();
        return;
    }
    ARGameConfig::SendToAll(ArFrame::Build(DataType::Leave));
    StartRoutine(WaitLeaveAcks());
}

engine::Routine ARWorldMapController::WaitLeaveAcks() {
    // Limits the wait for peers that do not answer. When all answers come first, CloseSession
    // stops this routine.
    co_await engine::WaitRealSeconds(kLeaveAckSeconds);
    Log("no LeaveAck from every peer within 3 s; closing");
    CloseSession();
}

void ARWorldMapController::CloseSession() {
    // Reached from the answers, the time limit, the notice and a disconnect, so only the first
    // call may do the work.
    if (closed_) return;
    closed_ = true;
    ArSessionService::Instance().Destroy();
    StopDiscovery();
    KcpManager::getInstance().destroy();
    // Tells OnDestroy, which follows from the Destroy below, that the layer is already stopped.
    layerRunning_ = false;
    if (engine::Transform* cam = ShootCamera.Get())
        for (size_t i = cam->ChildCount(); i-- > 0;) engine::Destroy(cam->GetChild(i)->GetGameObject());
    ARGameConfig::ClearAll();
    Listen(false);
    if (referenceSubscription_ != 0) ArSessionService::Instance().Unsubscribe(referenceSubscription_);
    referenceSubscription_ = 0;
    StopAllRoutines();
    Log("the session is closed");
    engine::Destroy(GetGameObject());
}

void ARWorldMapController::OnApplicationPause(bool paused) {
    // Going to the background ends the game only once this phone has pressed Ready; before that,
    // and on resuming, nothing happens.
    if (!paused || !ARGameConfig::self.isReady || closed_) return;
    StopAllRoutines();
    ArModeSwitch::Leave(UIWindowName::MultiAr, [] {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::ArSelect);
    });
}

// Destroyed another way (a scene load): the layer's threads must not outlive their handler.
void ARWorldMapController::OnDestroy() {
    // After CloseSession the flags here are already cleared, so the subscriptions and the layer
    // are not released twice.
    Listen(false);
    if (referenceSubscription_ != 0) ArSessionService::Instance().Unsubscribe(referenceSubscription_);
    referenceSubscription_ = 0;
    StopDiscovery();
    if (layerRunning_) KcpManager::getInstance().destroy();
    layerRunning_ = false;
}

}  // namespace game
