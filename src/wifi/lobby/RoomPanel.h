#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/duel/state/SinglePlayerData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/lobby/room.h"

namespace game {

class HomeSearchWindow;
class WifiPlayerInfoComponent;
struct NetResponse;

// The Wi-Fi lobby's room panel (a component of its "myroom" widget): the room number, the arena, the bet and
// both players of the room this phone hosts or joined, shown in place of the list until the duel starts or
// the player leaves. Each showing starts the heartbeat and resets ready; the lobby sets `selfData` and
// `roomData` and hands over the host's room information (Fresh). Ready is sent at once and then every second
// of scaled time; the host's word that both are ready switches the game to the Wi-Fi match, once. Leaving:
// the host at once, the joiner once the host agreed to "/room/quit"; then the lobby goes back to its list.
// Replies that come after the panel is gone are dropped.
//
// Layout parts: "roomId", "arena", "betObj" with "betObj/betNum", "waitingTxt", "waitingCircle", "readyObj",
// "cancelObj", "player1", "player2" (WifiPlayerInfoComponent). Main thread.
class RoomPanel : public engine::Component {
public:
    static constexpr float kReadySeconds = 1;       // scaled
    static constexpr float kRetrySeconds = 0.5f;    // room information and quit, game time
    static constexpr float kEnterMatchSeconds = 1;  // scaled, from the start answer to the switch
    static constexpr const char* kMatchController = "WifiGame";

    SinglePlayerData selfData;  // this phone's player, set by the lobby
    room roomData;              // the room as the lobby knows it

    void SetParentPanel(HomeSearchWindow* lobby);
    // Stores the host's room information and redraws.
    void Fresh(const RoomInfo& data);

    void OnClickReady();
    void OnClickQuitRoom();
    // The lobby's back key: leaves only while the leave button shows.
    void QuitRoom();

    bool InRoom() const { return inRoom; }
    bool IsReady() const { return isReady; }
    int PlayerCount() const { return playerCount; }
    const std::optional<RoomInfo>& Info() const { return info; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether a start answer can be played: four sets of finite distances and winds.
    static bool PlayableSets(const RoomStatus& status, std::string& why);

private:
    void Init();
    void RequestReady();
    void OnReadyRoom(const NetResponse& response);
    void EnterPVP();
    void GotoPvpScene();
    void OnUpdatePlayerCount(const funmsg::Payload& data);
    void RequestRoomInfo();
    void OnGetRoomInfo(const NetResponse& response);
    void RequestQuit();
    void OnQuitResponse(const NetResponse& response);
    void OnQuitRoom(const funmsg::Payload& = {});
    void ForceQuit();
    void Listen(bool on);

    engine::Handle<engine::Text> roomId, arena, betNum;
    engine::Handle<engine::GameObject> betObj, waitingTxt, waitingCircle, readyObj, cancelObj;
    engine::Handle<WifiPlayerInfoComponent> player1, player2;
    engine::Handle<HomeSearchWindow> parentPanel;
    bool isReady = false;
    float count = 0;
    bool inRoom = false;
    bool isDetroy = false;
    bool started = false;
    bool entering = false;  // the switch to the match is under way; it happens once
    int playerCount = 1;
    std::optional<RoomInfo> info;
};

}  // namespace game
