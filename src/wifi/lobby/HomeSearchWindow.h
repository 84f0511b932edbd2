#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/duel/state/SinglePlayerData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadingWindow.h"
#include "src/wifi/lobby/RoomDiscovery.h"

namespace game {

class RoomCell;
class RoomPanel;
class UIPageView;
struct NetResponse;

// The Wi-Fi lobby (window HomeSearch): the rooms other phones on the local network announce, the creation of
// an own room (arena and bet in the bet window when logged in) and the joining of a listed one; then the room
// panel in place of the list until the duel starts or the player leaves. It owns the room discovery and
// drives its sending, self-recognition and list upkeep once per frame. Its creation makes the Wi-Fi duel the
// current mode (4). Opened after the top bar and the home screen have closed; closing brings both back on
// Match.
//
// Layout parts: "btnClose", "sceneImg", "content" (the list area) with "content/root" (rows) and
// "content/btnCreate", "empty", "myroom" (RoomPanel), "betWindow" with "title", "page" (UIPageView, one page
// per arena of GameData::MatchDic in key order), "btnLeft", "btnRight", "SetBet" (InputField with "Text"),
// "btnSure", "btnCancel". Rows are copies of kRowTemplate. Main thread.
class HomeSearchWindow : public FadingWindow {
public:
    static constexpr int kWifiMode = 4;
    static constexpr float kFadeSeconds = 0.3f;
    // How long the host waits to hear its own first announcement before it offers Cancel and Retry.
    static constexpr float kSelfHearingSeconds = 5;
    static constexpr int kClassicLastPage = 5;  // six arenas
    static constexpr int kNewLastPage = 8;      // nine, once new arenas are open
    static constexpr int kFirstNewPage = 6;
    static constexpr const char* kRowTemplate = "prefab/ui/RoomCell";
    static constexpr const char* kOldTex = "lobby/wifi_bg_old";
    static constexpr const char* kNewTex = "lobby/wifi_bg_new";

    // The creator's phone left a match or chose to play again: the lobby creates a new room by itself on its
    // first frame and clears the flag.
    static bool AutoCreateRoom;
    // Arena page of the last room this phone registered; the bet window opens on it.
    static int lastEnterIndex;

    HomeSearchWindow() : FadingWindow(kFadeSeconds) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Controls.
    void OnClickBetWindow();
    void OnClickCreateRoom();
    void OnClickSureCreate() { OnClickCreateRoom(); }
    void OnClickCancelCreate();
    void OnClickLeft();
    void OnClickRight();
    void OnInputFieldChanged(const std::string& text);
    void OnClickClose();
    void OnCurrentChange(int index);
    void InitButton() {}
    void OnClickAdd() {}
    void OnClickDecrease() {}

    // The room panel's way back to the list once the player has left the room.
    void OnQuitRoom();

    int LastIndex() const { return lastIndex; }
    int MaxRoomNum() const { return maxRoomNum; }
    int64_t Bet() const { return setBetNumber; }
    bool IsInMyRoom() const { return isInMyRoom; }
    const std::vector<engine::Handle<RoomCell>>& Rooms() const { return rooms; }
    RoomDiscovery& Discovery() { return *discovery; }

protected:
    void Listen(bool on) override;
    void OnDidEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Init();
    void InitArrow();
    void SelectArena(int index);
    void ShowArenaPages();
    void ShowList();
    void ShowPanel();
    void AwaitOwnAnnouncement(float seconds);
    void OnSelfUnheard();
    void RetryAnnouncement();
    // Asks whether to give the room up or to `retry`, which runs only while the window lives.
    void OfferRetry(void (HomeSearchWindow::*retry)());
    void RequestCreateRoom();
    void OnCreateRoom(const NetResponse& response);
    void CancelCreate();
    void OnClickJoin(const funmsg::Payload& data);
    void OnJoinRoom(const NetResponse& response);
    void UpdateRoomCount(const funmsg::Payload& data);
    void CheckRoomList();
    // This phone's player as the room records him.
    SinglePlayerData SelfRecord(int index, int64_t bet, int entryId) const;
    RoomPanel* Panel() const;

    std::unique_ptr<RoomDiscovery> discovery;
    std::string myDeviceId;
    engine::Handle<engine::GameObject> content, empty, myroom, root, betWindow;
    engine::Handle<UIPageView> page;
    engine::Handle<engine::Image> btnLeft, btnRight, sceneImg;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::InputField> SetBet;
    std::shared_ptr<engine::Template> rowTemplate;
    std::vector<engine::Handle<RoomCell>> rooms;
    int64_t setBetNumber = 0;
    int lastIndex = 0;
    int maxRoomNum = kClassicLastPage;
    bool isInMyRoom = false;
    // From room creation until the phone heard its own announcement (or gave up on it).
    bool awaitingSelf = false;
    float selfWait = 0;  // unscaled seconds
};

}  // namespace game
