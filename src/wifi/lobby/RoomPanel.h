#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/host/SinglePlayerData.h"
#include "src/wifi/lobby/room.h"

namespace engine {
class GameObject;
}

namespace game {

class HomeSearchWindow;
struct NetResponse;

// The Wi-Fi lobby's room panel (a component of its "myroom" widget): the room this phone hosts or joined,
// shown in place of the list from the registration or the join until the duel starts or the player leaves.
// Showing the widget enters the room, hiding it leaves the shown state; the lobby sets `selfData` and
// `roomData` and hands it the host's room information (Fresh). Leaving: the host at once, the joiner once
// the host accepted "/room/quit"; then the lobby goes back to its list. Layout parts: "cancelObj" (the
// leave button). Main thread.
class RoomPanel : public engine::Component {
public:
    static constexpr float kQuitRetrySeconds = 0.5f;

    SinglePlayerData selfData;  // this phone's player, set by the lobby
    room roomData;              // the room as the lobby knows it

    void SetParentPanel(HomeSearchWindow* lobby);
    void Fresh(const RoomInfo& data);

    void OnClickQuitRoom();
    // The lobby's back key: leaves only while the leave button shows.
    void QuitRoom();

    bool InRoom() const { return inRoom; }
    const std::optional<RoomInfo>& Info() const { return info; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RequestQuit();
    void OnQuitResponse(const NetResponse& response);
    void OnQuitRoom(const funmsg::Payload& = {});
    void ForceQuit();

    engine::Handle<HomeSearchWindow> parentPanel;
    engine::Handle<engine::GameObject> cancelObj;
    bool inRoom = false;
    bool isDetroy = false;
    std::optional<RoomInfo> info;
};

}  // namespace game
