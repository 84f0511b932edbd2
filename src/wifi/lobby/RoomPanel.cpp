/*
 * Shows the room the player is in and carries it from waiting for an opponent to the match or to
 * leaving. The reported player count triggers a request for the room information, and Init redraws
 * the panel from the reply. Pressing ready starts a repeated request; the reply that says the
 * match has started fills RealPVPGameData and leads through EnterPVP to the match scene. Leaving
 * ends in ForceQuit, which clears the state and hands control back to the lobby. The flags inRoom,
 * isReady and entering decide which late replies, messages and timers still count.
 */
#include "src/wifi/lobby/RoomPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/targets/Target.h"
#include "src/wifi/lobby/HomeSearchWindow.h"

namespace game {

namespace {

constexpr size_t kSets = 4;  // sets 1 to 3 and the shoot-off
constexpr const char* kTargetPrefix = "Target_";
constexpr const char* kDefaultTarget = "Target_Basic";

std::string Coins(int64_t bet) {
    return engine::NumberFormat::Format("{0:N0}", static_cast<long long>(bet),
                                        ProjectConst::GetCurrentCulture());
}

// The match loads the target by name: a name this build cannot build takes the default target.
TargetData PlayableTarget(TargetData target) {
    const std::string_view name = target.name;
    const std::string_view prefix = kTargetPrefix;
    // Both parts must fit: the prefix and a frame type that Target can parse after it. A bare
    // "Basic" without the prefix therefore takes the default as well.
    if (name.substr(0, prefix.size()) == prefix && Target::ParseFrameType(name.substr(prefix.size())))
        return target;
    engine::Log::Warning("Wifi: the host's target \"" + target.name + "\" is none this game has; " +
                         kDefaultTarget + " is used");
    // Only the name is replaced; the host's other target values stay. The views taken above refer
    // to the old name and are not used after this.
    target.name = kDefaultTarget;
    return target;
}

}  // namespace

void RoomPanel::Awake() {
    engine::GameObject& tree = *GetGameObject();
    roomId = TemplatePart<engine::Text>(tree, "roomId");
    arena = TemplatePart<engine::Text>(tree, "arena");
    betNum = TemplatePart<engine::Text>(tree, "betObj/betNum");
    betObj = TemplateChild(tree, "betObj");
    waitingTxt = TemplateChild(tree, "waitingTxt");
    waitingCircle = TemplateChild(tree, "waitingCircle");
    readyObj = TemplateChild(tree, "readyObj");
    cancelObj = TemplateChild(tree, "cancelObj");
    player1 = TemplatePart<WifiPlayerInfoComponent>(tree, "player1");
    player2 = TemplatePart<WifiPlayerInfoComponent>(tree, "player2");
    BindPartButton(tree, "readyObj", [this] { OnClickReady(); });
    BindPartButton(tree, "cancelObj", [this] { OnClickQuitRoom(); });
    // The panel listens from Awake until OnDestroy, so messages also arrive while it is disabled;
    // the handlers check inRoom for that reason.
    Listen(true);
}

void RoomPanel::OnDestroy() {
    // Replies to requests still under way may come in after this; their handlers test the flag
    // before they touch the panel.
    isDetroy = true;
    Listen(false);
}

void RoomPanel::Listen(bool on) {
    // One table serves both adding and removing, so the two cannot drift apart.
    static constexpr std::pair<const char*, void (RoomPanel::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_UpdateRoomPlayer, &RoomPanel::OnUpdatePlayerCount},
        {MessageDefine::Msg_QuitRoom, &RoomPanel::OnQuitRoom},
    };
    Bus().Listen(on, this, table);
}

void RoomPanel::SetParentPanel(HomeSearchWindow* lobby) {
    parentPanel = engine::Handle<HomeSearchWindow>(lobby);
}

// On the first showing OnEnable runs before Start and leaves the drawing to it. From then on
// started is true and OnEnable draws by itself.
void RoomPanel::Start() {
    started = true;
    Init();
}

void RoomPanel::OnEnable() {
    isReady = false;
    inRoom = true;
    Bus().RunListener(MessageDefine::Msg_StartHeartBeat);
    // The count to expect from the start: 2 for the joiner, 1 for the host. A first report equal
    // to it asks the host for nothing.
    playerCount = RealPVPGameData::my_index == 2 ? 2 : 1;
    SetShown(cancelObj, true);
    if (started) Init();
}

void RoomPanel::OnDisable() {
    inRoom = false;
    isReady = false;
    // The next showing must not start with the opponent and bet of the previous room.
    info.reset();
}

void RoomPanel::Fresh(const RoomInfo& data) {
    info = data;
    Init();
}

// Draws one of two states. Without info the panel shows the bet of its own roomData and the
// waiting signs; with info the host's bet and player count decide. It can be called again whenever
// either changes.
void RoomPanel::Init() {
    SetShown(betObj, HttpNetWork::isLogin);
    const auto& terms = engine::LocalizationTable::Instance();
    SetPartText(roomId, terms.Translate("room_number") + roomData.show_id);
    if (const auto& entry = OneVsOneGameConfig::curEntry) SetPartText(arena, terms.Translate(entry->name));
    if (WifiPlayerInfoComponent* self = player1.Get()) {
        self->SetPlayerData(selfData);
        self->GetGameObject()->SetActive(true);
    }
    if (!info) {
        SetPartText(betNum, Coins(roomData.bet));
        SetShown(waitingTxt, true);
        SetShown(waitingCircle, true);
        SetShown(readyObj, false);
        return;
    }
    SetPartText(betNum, Coins(info->bet));
    if (info->other_player) {
        if (WifiPlayerInfoComponent* other = player2.Get()) {
            other->SetPlayerData(*info->other_player);
            other->GetGameObject()->SetActive(true);
        }
    } else {
        SetShown(readyObj, false);
        SetShown(player2, false);
    }
    // player_count has the last word on the waiting signs: with a count of 1, a player2 just
    // filled from other_player is hidden again.
    const bool alone = info->player_count <= 1;
    SetShown(waitingTxt, alone);
    SetShown(waitingCircle, alone);
    SetShown(readyObj, !alone);
    if (alone) SetShown(player2, false);
}

// ---- Ready and the start of the match.

void RoomPanel::OnClickReady() {
    // The first request goes out at once; isReady makes Update repeat it, because the start of the
    // match is learned from one of the replies.
    isReady = true;
    RequestReady();
}

void RoomPanel::Update() {
    if (!isReady || !inRoom) return;
    count += engine::Time::DeltaTime();
    if (count < kReadySeconds) return;
    // Subtracting instead of zeroing carries the time beyond the interval into the next one.
    count -= kReadySeconds;
    RequestReady();
}

void RoomPanel::RequestReady() {
    HttpNetWork::GetInstance()->ReadyRoom(NetCallback::Bind(this, &RoomPanel::OnReadyRoom));
}

// The host's sets are checked before the match uses them: exactly kSets entries, with finite
// distance and speed. The reason is written to `why` only on refusal; OnReadyRoom relies on that
// and reads an empty reason as a missing opponent.
bool RoomPanel::PlayableSets(const RoomStatus& status, std::string& why) {
    if (status.oneRoundStates.size() != kSets) {
        why =
            "it has " + std::to_string(status.oneRoundStates.size()) + " sets, not " + std::to_string(kSets);
        return false;
    }
    for (const OneRoundState& set : status.oneRoundStates) {
        if (!std::isfinite(set.distance) || !std::isfinite(set.speed)) {
            why = "a set's distance or wind is not a number";
            return false;
        }
    }
    return true;
}

// An answer to a ready sent before the player left the room is not this room's word any more.
void RoomPanel::OnReadyRoom(const NetResponse& response) {
    // A network error needs no handling here: Update sends the next request while isReady holds.
    if (isDetroy || !inRoom || response.NetWorkError) return;
    std::string error;
    const auto reply =
        JsonMapper::ReadObject<Wrapper<RoomStatus>>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        engine::Log::Warning("Wifi: the host's ready reply is unreadable (" + error + ")");
        return;
    }
    // A readable reply hides the button even if the match has not started, since the repeated
    // requests go on without it.
    SetShown(readyObj, false);
    // Update may send more requests during the delay before the match scene, so entering keeps a
    // second start reply from beginning the match twice.
    if (!reply->data || !reply->data->isStart || entering) return;
    const RoomStatus& status = *reply->data;
    std::string why;
    if (!PlayableSets(status, why) || !status.other_player) {
        engine::Log::Warning("Wifi: the host started a match that cannot be played (" +
                             (why.empty() ? std::string("no opponent") : why) + "); still waiting");
        return;
    }
    // Stored only after the checks above, so a refused reply leaves the match data as it was. The
    // match data has to be complete before EnterPVP schedules the scene.
    RealPVPGameData::targetData = PlayableTarget(status.targetData);
    RealPVPGameData::oneRoundStates = status.oneRoundStates;
    RealPVPGameData::gameStarted = true;
    RealPVPGameData::first_index = status.firstIndex;
    RealPVPGameData::oppData = status.other_player;
    RealPVPGameData::CheckData();
    const SinglePlayerData& opp = *RealPVPGameData::oppData;
    engine::Log::Info("拿到的对手信息： player " + std::to_string(opp.player_index) + " " + opp.user_name +
                      " bow " + std::to_string(opp.bow) + " arrow " + std::to_string(opp.arrow) + " sight " +
                      std::to_string(opp.sight));
    EnterPVP();
}

void RoomPanel::EnterPVP() {
    entering = true;
    // The page index counts from 0 and the event name from 1: index 2 gives "pvp_create_room_3".
    Statistics::GA_DesignEvent("pvp_create_room_" + std::to_string(HomeSearchWindow::lastEnterIndex + 1));
    SetShown(readyObj, false);
    // Hiding the cancel button also blocks QuitRoom, which acts only while that button is visible.
    SetShown(cancelObj, false);
    Invoke("GotoPvpScene", kEnterMatchSeconds, [this] { GotoPvpScene(); });
}

// One unit: the lobby and this panel go with the windows.
void RoomPanel::GotoPvpScene() {
    UIManager* ui = UIManager::Instance();
    // Without a UIManager the windows are skipped, but the match controller is still created.
    if (ui) {
        ui->CloseAllWindow(false, true);
        ui->Show(UIWindowName::Loading);
    }
    Bus().RunListener(MessageDefine::CLOSE_MENU);
    ManagerScene::CreateController(kMatchController);
}

// ---- The player count.

void RoomPanel::OnUpdatePlayerCount(const funmsg::Payload& data) {
    const int* reported = PayloadAs<int>(data);
    // A payload that is not an int gives null and is ignored, as is a report that arrives outside
    // a room.
    if (!inRoom || !reported) return;
    engine::Log::Info("RRRRRRRR==========>" + std::to_string(*reported));
    // Done before the comparison below, so the repeated ready requests stop as soon as the player
    // is alone, even if the count itself is not new.
    if (*reported <= 1) isReady = false;
    if (*reported == playerCount) return;
    playerCount = *reported;
    // Only a changed count gets here, so repeated reports of the same number cause no traffic.
    RequestRoomInfo();
}

void RoomPanel::RequestRoomInfo() {
    HttpNetWork::GetInstance()->GetRoomInfo(NetCallback::Bind(this, &RoomPanel::OnGetRoomInfo));
}

void RoomPanel::OnGetRoomInfo(const NetResponse& response) {
    if (isDetroy) return;
    if (response.NetWorkError) {
        // Network failures are retried for as long as the player stays in the room. inRoom is
        // tested again when the timer fires, because he may have left during the delay.
        if (inRoom)
            Invoke("RequestRoomInfo", kRetrySeconds, [this] {
                if (inRoom) RequestRoomInfo();
            });
        return;
    }
    std::string error;
    const auto reply = JsonMapper::ReadObject<RoomInfoWrapper>(response.Data, JsonMapper::Mode::Plain, error);
    // An unusable reply leaves the earlier info and the picture on screen unchanged.
    if (!reply || !reply->data) {
        engine::Log::Warning("Wifi: the host's room information is unreadable or empty (" + error + ")");
        return;
    }
    info = reply->data;
    Init();
}

// ---- Leaving.

void RoomPanel::OnClickQuitRoom() { RequestQuit(); }

void RoomPanel::QuitRoom() {
    // Leaving by this way is allowed only while the cancel button can be seen, so it does nothing
    // once the match is being entered.
    const engine::GameObject* leave = cancelObj.Get();
    if (leave && leave->ActiveInHierarchy()) RequestQuit();
}

// The host's server goes with its room, so the host leaves without asking; the joiner asks the host.
void RoomPanel::RequestQuit() {
    if (RealPVPGameData::my_index == 1) {
        ForceQuit();
        return;
    }
    HttpNetWork::GetInstance()->QuitRoom(NetCallback::Bind(this, &RoomPanel::OnQuitResponse));
}

void RoomPanel::OnQuitResponse(const NetResponse& response) {
    // If the room was already left by another way, such as the quit message, this answer must not
    // run ForceQuit a second time.
    if (isDetroy || !inRoom) return;
    // The player stays in the room and no retry is scheduled; he can press the button again.
    if (response.NetWorkError) {
        engine::Log::Info("退出失败！网络错误！");
        return;
    }
    std::string error;
    const auto reply = JsonMapper::ReadObject<BareReply>(response.Data, JsonMapper::Mode::Plain, error);
    // An unreadable reply gives an empty code and so takes the last branch, which asks again after
    // kRetrySeconds.
    const std::string code = reply ? reply->code : "";
    if (code == "200") {
        engine::Log::Info("退出成功！！");
        // Code "200" is the one answer that takes the joiner out of the room; "1007" keeps him in
        // it without another attempt.
        ForceQuit();
    } else if (code == "1007") {
        engine::Log::Info("退出失败！！");
    } else {
        engine::Log::Info("退出失败！！" + code);
        Invoke("RequestQuit", kRetrySeconds, [this] {
            if (inRoom) RequestQuit();
        });
    }
}

void RoomPanel::OnQuitRoom(const funmsg::Payload&) {
    // The message can arrive while the panel is disabled; without the check the lobby would be
    // told of a leave that did not happen.
    if (inRoom) ForceQuit();
}

void RoomPanel::ForceQuit() {
    // Cleared first, so that replies, messages and timers that come later find the panel outside a
    // room and do nothing.
    inRoom = false;
    isReady = false;
    info.reset();
    SetShown(player1, false);
    SetShown(player2, false);
    OneVsOneGameConfig::battleData.reset();
    RealPVPGameData::oppData.reset();
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    // Called last, when the panel's own state and the shared opponent data are already cleared,
    // because the lobby now takes over and goes back to its list.
    if (HomeSearchWindow* lobby = parentPanel.Get()) lobby->OnQuitRoom();
}

}  // namespace game
