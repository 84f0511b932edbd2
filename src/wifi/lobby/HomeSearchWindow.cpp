/*
 * Runs the Wi-Fi lobby: it lists the rooms heard on the local network, makes a room from a chosen
 * arena and bet, and joins a room from its row. Making one spans several frames: the room is
 * announced, Update waits until discovery reports the start, then the match server is started and
 * the room registered, and the reply opens the room panel. Joining sends its request straight to
 * the host of the row. Both paths share isInMyRoom and the room record held by discovery, and
 * ShowList returns the window to its list.
 */
#include "src/wifi/lobby/HomeSearchWindow.h"

#include <charconv>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/WechatManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"
#include "src/wifi/WifiConfig.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/lobby/RoomCell.h"
#include "src/wifi/lobby/RoomPanel.h"

namespace game {

// Both are static and so outlive a single window: AutoCreateRoom is a request that Init uses up
// once, and lastEnterIndex is the picker page of the last room made, where the picker opens next
// time.
bool HomeSearchWindow::AutoCreateRoom = false;
int HomeSearchWindow::lastEnterIndex = 0;

namespace {

// The lambda runs during static initialization and registers the reset of the two statics; the
// bool is there only to give it something to initialize.
[[maybe_unused]] const bool kHomeSearchWindowRegistered = [] {
    GameSingletons::OnReset([] {
        HomeSearchWindow::AutoCreateRoom = false;
        HomeSearchWindow::lastEnterIndex = 0;
    });
    return true;
}();

// A handle whose object is gone counts as hidden, so callers need no null check of their own.
bool Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->ActiveSelf();
}

void Notice(const char* term) { Tips::Single(Term(term), "OK", nullptr); }

// The arena of picker page `index` (key index + 1); null, logged, when the table lacks it.
std::shared_ptr<EntryData> ArenaOfPage(int index) {
    const auto& arenas = GameData::GetInstance().MatchDic;
    auto it = arenas.find(index + 1);
    if (it == arenas.end() || !it->second.entry) {
        engine::Log::Error("Wifi: the arena table has no arena " + std::to_string(index + 1));
        return nullptr;
    }
    return it->second.entry;
}

// Where this phone announces a room; nullopt, logged, when it has no usable destination.
std::optional<std::vector<WifiConfig::Destination>> AnnounceDestinations(const WifiConfig& config) {
    std::string error;
    auto to = RoomDiscovery::Destinations(config.announce,
                                          engine::Application::Platform() == engine::RuntimePlatform::Android,
                                          SDKManager::GetBroadcastIp(), config.receivePort, error);
    if (!to) engine::Log::Warning("Wifi: " + error + "; no local network to announce a room on");
    return to;
}

}  // namespace

// ---- Life cycle.

void HomeSearchWindow::Awake() {
    FadingWindow::Awake();
    // The heartbeat treats a lone player as the end of a match while this flag is set, so it is
    // cleared before a new room can be made.
    RealPVPGameData::gameStarted = false;
    GameShare::CurMode = kWifiMode;
    myDeviceId = SDKManager::GetDeviceId();

    const WifiConfig config = WifiConfig::Load();
    RoomDiscovery::Options options;
    options.receivePort = config.receivePort;
    options.hostPort = config.hostPort;
    options.deviceId = myDeviceId;
    for (const auto& [key, arena] : GameData::GetInstance().MatchDic) options.arenas.insert(key);
    // The other methods use discovery without a null check, so it has to be made here, before the
    // window's first Start, Update or enter call.
    discovery = std::make_unique<RoomDiscovery>(std::move(options));
    discovery->MyRoom().id = myDeviceId;

    // These paths must match the object tree of the window's template. Later code tests the
    // handles before it uses them.
    engine::GameObject& tree = *GetGameObject();
    content = TemplateChild(tree, "content");
    root = TemplateChild(tree, "content/root");
    empty = TemplateChild(tree, "empty");
    myroom = TemplateChild(tree, "myroom");
    betWindow = TemplateChild(tree, "betWindow");
    page = Part<UIPageView>(tree, "betWindow/page");
    btnLeft = Part<engine::Image>(tree, "betWindow/btnLeft");
    btnRight = Part<engine::Image>(tree, "betWindow/btnRight");
    title = Part<engine::Text>(tree, "betWindow/title");
    SetBet = Part<engine::InputField>(tree, "betWindow/SetBet");
    sceneImg = Part<engine::Image>(tree, "sceneImg");
    if (engine::InputField* field = SetBet.Get())
        field->SetTextComponent(Part<engine::Text>(tree, "betWindow/SetBet/Text"));
    rowTemplate = engine::Resources::Load<engine::Template>(kRowTemplate);
    if (!rowTemplate) engine::Log::Error(std::string("Wifi: no room row template at ") + kRowTemplate);
    if (RoomPanel* panel = Panel()) panel->SetParentPanel(this);

    BindButton("btnClose", [this] { OnClickClose(); });
    BindButton("content/btnCreate", [this] { OnClickBetWindow(); });
    BindButton("betWindow/btnSure", [this] { OnClickSureCreate(); });
    BindButton("betWindow/btnCancel", [this] { OnClickCancelCreate(); });
    BindButton("betWindow/btnLeft", [this] { OnClickLeft(); });
    BindButton("betWindow/btnRight", [this] { OnClickRight(); });
    if (UIPageView* view = page.Get())
        view->OnCurrentChange().AddListener([this](int index) { OnCurrentChange(index); });
}

void HomeSearchWindow::Start() {
    FadingWindow::Start();
    // The heartbeat and server of an earlier room are stopped before Init, because Init may begin
    // a new room at once when AutoCreateRoom is set.
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    Bus().RunListener(MessageDefine::Msg_StopServer);
    Init();
    if (engine::InputField* field = SetBet.Get())
        field->OnValueChanged().AddListener([this](const std::string& text) { OnInputFieldChanged(text); });
}

void HomeSearchWindow::OnDestroy() {
    // discovery is null until Awake has made it, so a window destroyed before that has nothing to
    // stop.
    if (discovery) {
        discovery->StopReceive();
        discovery->StopBroadcast();
    }
}

void HomeSearchWindow::Init() {
    SetShown(betWindow, false);
    SetShown(content, true);
    SetShown(empty, false);
    SetShown(myroom, false);
    if (engine::Image* backdrop = sceneImg.Get())
        backdrop->SetSprite(UserData::GetInstance().useOldScene ? kOldTex : kNewTex);
    // The flag is cleared before the call, so the next window does not create a room again by
    // itself.
    if (AutoCreateRoom) {
        AutoCreateRoom = false;
        OnClickBetWindow();
    }
}

void HomeSearchWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (HomeSearchWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_JoinRoom, &HomeSearchWindow::OnClickJoin},
        {MessageDefine::Msg_UpdateRoomPlayer, &HomeSearchWindow::UpdateRoomCount},
    };
    Bus().Listen(on, this, table);
}

void HomeSearchWindow::OnDidEnter() {
    FadingWindow::OnDidEnter();
    // Rooms are listened for only between this call and OnDidExit, not while the window is still
    // fading in.
    discovery->StartReceive();
}

void HomeSearchWindow::OnDidExit() {
    FadingWindow::OnDidExit();
    // Without this, a later Update could run out the wait and offer a retry for a broadcast that
    // was stopped on purpose.
    awaitingSelf = false;
    discovery->StopReceive();
    discovery->StopBroadcast();
}

void HomeSearchWindow::Update() {
    const float seconds = engine::Time::DeltaTime();
    discovery->Send(seconds);
    // The wait counts unscaled time, so it ends after the same real time whatever the game's time
    // scale, while discovery runs on scaled time.
    AwaitOwnAnnouncement(engine::Time::UnscaledDeltaTime());
    // The order matters: the wait ends first so that no retry is offered, the address is set
    // before any request uses it, and the server is told to start before the room is registered
    // with it.
    if (discovery->TakeStartCreate()) {
        awaitingSelf = false;
        HttpNetWork::localIP = discovery->BaseAddress();
        Bus().RunListener(MessageDefine::Msg_StartServer);
        RequestCreateRoom();
    }
    if (discovery->UpkeepDue(seconds)) CheckRoomList();
}

// ---- Arena picker.

// Only a page the player sees picks the arena: the picker's own rebuilds while the bet window is hidden keep
// the arena the lobby was opened with.
void HomeSearchWindow::OnCurrentChange(int index) {
    if (Shown(betWindow)) SelectArena(index);
}

// Records the page and makes its arena the current one. When the table lacks the arena, the page
// index still moves but curEntry and the title keep their former values.
void HomeSearchWindow::SelectArena(int index) {
    lastIndex = index;
    if (std::shared_ptr<EntryData> arena = ArenaOfPage(index)) {
        OneVsOneGameConfig::curEntry = arena;
        if (engine::Text* t = title.Get())
            t->SetText(engine::LocalizationTable::Instance().Translate(arena->name));
    }
    InitArrow();
}

// An arrow is grey and dead at its end of the range. maxRoomNum is compared with a page index, so
// it is the last page's index and not a count: with 2, pages 0, 1 and 2 can be reached.
void HomeSearchWindow::InitArrow() {
    const auto set = [](const engine::Handle<engine::Image>& arrow, bool on) {
        engine::Image* image = arrow.Get();
        if (!image) return;
        image->SetGrey(!on);
        if (auto* button = image->GetGameObject()->GetComponent<engine::Button>())
            button->SetInteractable(on);
    };
    set(btnLeft, lastIndex > 0);
    set(btnRight, lastIndex < maxRoomNum);
}

void HomeSearchWindow::OnClickLeft() {
    // lastIndex is not changed here; it follows when the view reports the new page to
    // OnCurrentChange.
    if (lastIndex <= 0) return;
    if (UIPageView* view = page.Get()) view->SetCurrentPage(lastIndex - 1);
}

void HomeSearchWindow::OnClickRight() {
    if (lastIndex >= maxRoomNum) return;
    if (UIPageView* view = page.Get()) view->SetCurrentPage(lastIndex + 1);
}

// Labels the picker's pages from the arena table, where child i shows the arena with key i + 1,
// and shows the pages from kFirstNewPage on only while the new arenas are open. A page without an
// arena keeps the text it has.
void HomeSearchWindow::ShowArenaPages() {
    UIPageView* view = page.Get();
    if (!view || !view->root()) return;
    engine::GameObject* holder = view->root()->GetGameObject();
    const auto& arenas = GameData::GetInstance().MatchDic;
    for (size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::GameObject* arenaPage = holder->Child(i);
        if (i >= static_cast<size_t>(kFirstNewPage)) arenaPage->SetActive(GameData::isOpenNewArena);
        auto arena = arenas.find(static_cast<int>(i) + 1);
        if (arena == arenas.end()) continue;
        if (auto* name = TemplatePart<engine::Text>(*arenaPage, "name"))
            name->SetText(engine::LocalizationTable::Instance().Translate(arena->second.name));
    }
    // The view is rebuilt after pages were switched on or off. OnClickBetWindow calls this before
    // it shows the bet window, so on a first opening a page change reported here does not pick an
    // arena.
    view->Refresh();
    if (GameData::isOpenNewArena) maxRoomNum = kNewLastPage;
}

// ---- Creating a room.

void HomeSearchWindow::OnClickBetWindow() {
    const WifiConfig config = WifiConfig::Load();
    std::optional<std::vector<WifiConfig::Destination>> to;
    // Destinations are looked up only on a local network. Being off it and having no usable
    // destination both leave `to` empty and end in the same notice.
    if (engine::Reachability::IsLocalNetwork()) to = AnnounceDestinations(config);
    if (!to) {
        Notice("wifi_attention");
        return;
    }
    discovery->SetDestinations(std::move(*to));
    ShowArenaPages();
    // Without a login the picker is skipped and the room is announced at once, with the current
    // arena and the bet held in setBetNumber.
    if (HttpNetWork::isLogin) {
        SetShown(betWindow, true);
        if (UIPageView* view = page.Get()) view->SetCurrentPage(lastEnterIndex);
        // The shown page is the arena the room is made in, also when the picker already showed it.
        SelectArena(lastEnterIndex);
    } else {
        OnClickCreateRoom();
    }
}

// Builds this player's own record from the user data. Index 1 is the player who makes the room and
// 2 the one who joins; bet and arena are parameters because a joiner takes them from the host's
// side.
SinglePlayerData HomeSearchWindow::SelfRecord(int index, int64_t bet, int entryId) const {
    const UserData& user = UserData::GetInstance();
    SinglePlayerData self;
    self.arrow = user.GetEquipArrow();
    self.bow = user.GetEquipBow();
    self.sight = user.EquipedSightId;
    self.device_id = myDeviceId;
    self.facebook_id = user.facebook_id;
    self.user_id = user.user_id;
    self.user_name = user.user_name;
    self.head = user.selectHead;
    self.player_index = index;
    self.name = index == 1 ? "Player1" : "Player2";
    self.total_coin = user.GetCoin();
    self.bet = bet;
    self.entry_id = entryId;
    self.head_url = WechatManager::GetInstance()->MyWechatData.headimgurl;
    return self;
}

// Only announces the room. Nothing is registered yet: that waits until discovery reports the start
// to Update.
void HomeSearchWindow::OnClickCreateRoom() {
    RealPVPGameData::my_index = 1;
    RealPVPGameData::other_index = 2;
    const UserData& user = UserData::GetInstance();
    const std::shared_ptr<EntryData> arena = OneVsOneGameConfig::curEntry;
    room mine;
    mine.show_id = std::to_string(engine::Random::Range(1000, 100000));
    mine.id = myDeviceId;
    mine.entryId = arena ? arena->id : 0;
    mine.entryName = arena ? arena->name : "";
    // The announced head is a single byte: the mask keeps 0 to 255 as they are and would turn 300
    // into 44.
    mine.head = static_cast<uint8_t>(user.selectHead & 0xff);
    mine.name = user.user_name;
    mine.count = 1;
    mine.bet = setBetNumber;
    // A failure returns before isInMyRoom is set, so the room list stays live.
    if (!discovery->SetUpAnnouncement(mine)) {
        Notice("wifi_attention");
        return;
    }
    RealPVPGameData::selfData = SelfRecord(1, setBetNumber, mine.entryId);
    if (RoomPanel* panel = Panel()) {
        panel->selfData = RealPVPGameData::selfData;
        panel->roomData = discovery->MyRoom();
    }
    // From here on CheckRoomList leaves the rows alone and keeps the empty sign hidden, although
    // the panel itself opens only after registration.
    isInMyRoom = true;
    ShowWaiting();
    discovery->StartBroadcast();
    // Starts the wait that AwaitOwnAnnouncement counts, from zero, so time from an earlier attempt
    // does not shorten this one.
    awaitingSelf = true;
    selfWait = 0;
}

void HomeSearchWindow::AwaitOwnAnnouncement(float seconds) {
    if (!awaitingSelf) return;
    selfWait += seconds;
    if (selfWait < kSelfHearingSeconds) return;
    // This happens once per attempt, since OnSelfUnheard clears awaitingSelf.
    OnSelfUnheard();
}

// The network does not bring this phone's broadcasts back to it: the room cannot learn its address.
void HomeSearchWindow::OnSelfUnheard() {
    awaitingSelf = false;
    discovery->StopBroadcastWithOutClose();
    engine::Log::Warning("Wifi: this phone did not hear its own room announcement within " +
                         std::to_string(static_cast<int>(kSelfHearingSeconds)) + " s");
    CloseWaiting(false);
    OfferRetry(&HomeSearchWindow::RetryAnnouncement);
}

// The announcement set up by OnClickCreateRoom is used again, so the room keeps its id, arena and
// bet; only the broadcast and the wait start over.
void HomeSearchWindow::RetryAnnouncement() {
    ShowWaiting();
    discovery->StartBroadcast();
    awaitingSelf = true;
    selfWait = 0;
}

void HomeSearchWindow::OfferRetry(void (HomeSearchWindow::*retry)()) {
    // The dialog can outlive the window, so its buttons hold a handle and not `this`; once the
    // window is gone they do nothing. `retry` is the step that failed, so a retry does not repeat
    // the steps before it.
    engine::Handle<HomeSearchWindow> self(this);
    Tips::Double(
        Term("wifi_attention"), "Cancel", "Retry",
        [self] {
            if (HomeSearchWindow* w = self.Get()) w->CancelCreate();
        },
        [self, retry] {
            if (HomeSearchWindow* w = self.Get()) (w->*retry)();
        });
}

// Also serves as the retry after a failed registration: the address is set and the server start
// already sent by then, so only the request is repeated.
void HomeSearchWindow::RequestCreateRoom() {
    ShowWaiting();
    HttpNetWork::GetInstance()->CreateRoom(discovery->MyRoom().id, setBetNumber,
                                           NetCallback::Bind(this, &HomeSearchWindow::OnCreateRoom));
}

void HomeSearchWindow::OnCreateRoom(const NetResponse& response) {
    CloseWaiting(false);
    if (response.NetWorkError) {
        engine::Log::Warning("Wifi: the room was not registered with this phone's match server");
        OfferRetry(&HomeSearchWindow::RequestCreateRoom);
        return;
    }
    // The page is remembered only once the room has been made, so a cancelled attempt does not
    // move the picker's next starting page.
    lastEnterIndex = lastIndex;
    discovery->StartBroadcast();
    SetShown(empty, false);
    SetShown(content, false);
    SetShown(betWindow, false);
    // The panel received its copy before the announcement was heard, and the room record may have
    // changed since, so it is handed over again.
    if (RoomPanel* panel = Panel()) panel->roomData = discovery->MyRoom();
    ShowPanel();
}

// Cancel also brings the lobby back to its room list: left where it was, the lobby would show nothing
// live, since a room that was never registered cannot be entered or left.
void HomeSearchWindow::CancelCreate() {
    discovery->StopBroadcast();
    // Cancel is also offered after an unheard announcement, when the server has not been started;
    // the stop message is sent in both cases.
    Bus().RunListener(MessageDefine::Msg_StopServer);
    ShowList();
}

// Nothing is announced while the picker is open, so hiding it is enough to cancel.
void HomeSearchWindow::OnClickCancelCreate() { SetShown(betWindow, false); }

// Turns the typed text into a bet between 0 and the player's coins. Empty text gives 0, "12a"
// keeps the previous bet, and 500 typed with 300 coins becomes 300.
void HomeSearchWindow::OnInputFieldChanged(const std::string& text) {
    int64_t bet = 0;
    if (!text.empty()) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bet);
        // from_chars stops at the first character that is no digit, so `end` must reach the end of
        // the text. A number too large for int64_t comes back as an error.
        if (error != std::errc() || end != text.data() + text.size() || bet < 0) {
            engine::Log::Warning("Wifi: the bet \"" + text + "\" is no whole number of coins; it stays " +
                                 std::to_string(setBetNumber));
            bet = setBetNumber;
        }
    }
    setBetNumber = std::min(bet, UserData::GetInstance().GetCoin());
    // The text is written back without notifying, since a normal change would call this method
    // again from inside itself.
    if (engine::InputField* field = SetBet.Get()) field->SetTextWithoutNotify(std::to_string(setBetNumber));
}

// ---- Joining.

void HomeSearchWindow::OnClickJoin(const funmsg::Payload& data) {
    const room* row = PayloadAs<room>(data);
    if (!row) return;
    RealPVPGameData::my_index = 2;
    RealPVPGameData::other_index = 1;
    // The row shows the count last announced, so this only spares a request. The host can still
    // refuse in OnJoinRoom if the room has filled up meanwhile.
    if (row->count == 2) {
        Notice("room_full");
        return;
    }
    // A room with bet 0 can be joined without a login; from 1 coin up a login is required.
    if (row->bet >= 1 && !HttpNetWork::isLogin) {
        Tips::Double(Term("Lose connection,please login!"), "Cancel", "Login", nullptr,
                          [] { Bus().RunListener(MessageDefine::Msg_ReLogin); });
        return;
    }
    if (row->bet > UserData::GetInstance().GetCoin()) {
        Notice("You don't have enough coin!");
        return;
    }
    // The join request names no host, so the address must be set before JoinRoom is called.
    HttpNetWork::localIP = row->ip;
    // The row is copied because the payload belongs to the message, while OnJoinRoom needs the
    // room later, when the reply arrives.
    discovery->MyRoom() = *row;
    const auto& arenas = GameData::GetInstance().MatchDic;
    // An arena this phone's table lacks leaves curEntry as it was.
    if (auto arena = arenas.find(row->entryId); arena != arenas.end() && arena->second.entry)
        OneVsOneGameConfig::curEntry = arena->second.entry;
    ShowWaiting();
    HttpNetWork::GetInstance()->JoinRoom(NetCallback::Bind(this, &HomeSearchWindow::OnJoinRoom));
}

// Checks the reply in layers: network, readable body, the host's decision, room information. Each
// failure returns before isInMyRoom is set, so the player stays on the list with a notice.
void HomeSearchWindow::OnJoinRoom(const NetResponse& response) {
    CloseWaiting(false);
    if (response.NetWorkError) {
        Notice("room_not_exist");
        return;
    }
    std::string error;
    const auto reply = JsonMapper::ReadObject<RoomInfoWrapper>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        engine::Log::Warning("Wifi: the host's join reply is unreadable (" + error + ")");
        Notice("room_not_exist");
        return;
    }
    // `success` is text and not a bool, so it is compared with the word "true".
    if (reply->success != "true") {
        // A host without a room ("1001") has its own text in the code table; every other refusal reads as a
        // full room.
        const auto& table = HttpNetWork::GetInstance()->errCode;
        const auto gone = table.find(std::to_string(static_cast<int>(WifiPvp::LogicErrorCode::ROOM_NOT_EXSIT)));
        Notice(gone != table.end() && reply->code == gone->first ? gone->second.c_str() : "room_full");
        return;
    }
    if (!reply->data) {
        engine::Log::Warning("Wifi: the host accepted the join without room information");
        Notice("room_not_exist");
        return;
    }
    isInMyRoom = true;
    SetShown(content, false);
    SetShown(empty, false);
    const room& joined = discovery->MyRoom();
    // The bet comes from the host's reply, not from the announced row; the arena id is still the
    // row's.
    RealPVPGameData::selfData = SelfRecord(2, reply->data->bet, joined.entryId);
    RoomPanel* panel = Panel();
    if (panel) {
        panel->selfData = RealPVPGameData::selfData;
        panel->roomData = joined;
    }
    ShowPanel();
    // The panel is filled after it is shown, with the room information the host sent along with
    // the accepted join.
    if (panel) panel->Fresh(*reply->data);
}

// ---- Rooms and the list.

void HomeSearchWindow::UpdateRoomCount(const funmsg::Payload& data) {
    const int* count = PayloadAs<int>(data);
    // The heartbeat reports the count with each good reply, so repeats are dropped here: 1, 1, 2
    // passes on only the 2 when the room's count is 1. A hidden room panel also means nothing to
    // update.
    if (!count || *count == discovery->MyRoom().count || !Shown(myroom)) return;
    discovery->UpdateCount(*count);
}

// Brings the rows in line with the rooms discovery knows. The ids come from the live cells each
// time, so a cell that has been destroyed is not reported as shown.
void HomeSearchWindow::CheckRoomList() {
    std::vector<std::string> shown;
    for (const auto& cell : rooms)
        if (RoomCell* c = cell.Get()) shown.push_back(c->Data().id);
    bool none = true;
    // Upkeep also runs while the player is in a room; only the work on the rows below is skipped
    // then.
    const RoomDiscovery::RowChanges changes = discovery->Upkeep(isInMyRoom, shown, none);
    SetShown(empty, none && !isInMyRoom);  // the room panel covers the list
    if (isInMyRoom) return;
    for (const std::string& gone : changes.removed) {
        for (auto it = rooms.rbegin(); it != rooms.rend(); ++it) {
            RoomCell* cell = it->Get();
            if (cell && cell->Data().id != gone) continue;
            if (cell) engine::Destroy(cell->GetGameObject());
            // erase needs a forward iterator, and next(it).base() is the one for the element `it`
            // stands on. The break follows because the loop's iterator must not be used after the
            // erase.
            rooms.erase(std::next(it).base());
            break;
        }
    }
    for (const auto& cell : rooms) {
        RoomCell* c = cell.Get();
        if (!c) continue;
        if (auto listed = changes.refreshed.find(c->Data().id); listed != changes.refreshed.end())
            c->Refresh(listed->second);
    }
    engine::GameObject* parent = root.Get();
    // Removing and refreshing need no template, so they are done before this check; without one,
    // only new rows are left out.
    if (!rowTemplate || !parent) return;
    for (const room& heard : changes.added) {
        engine::GameObject* row = rowTemplate->Instantiate(parent);
        RoomCell* cell = row->GetComponent<RoomCell>();
        if (!cell) {
            engine::Log::Error("Wifi: the room row template has no RoomCell");
            // A row without a RoomCell has no id and could never be matched for removal, so it is
            // destroyed at once.
            engine::Destroy(row);
            continue;
        }
        cell->Refresh(heard);
        // The row is switched on after it has been filled, so it appears with its room's data.
        row->SetActive(true);
        rooms.emplace_back(cell);
    }
}

// Clearing isInMyRoom lets CheckRoomList work on the rows again. The empty sign is hidden for now,
// and the next check decides whether it is needed.
void HomeSearchWindow::ShowList() {
    isInMyRoom = false;
    awaitingSelf = false;
    SetShown(content, true);
    SetShown(empty, false);
    SetShown(myroom, false);
}

void HomeSearchWindow::ShowPanel() { SetShown(myroom, true); }

// Null when the panel's object is gone or carries no RoomPanel, so callers must test the result.
RoomPanel* HomeSearchWindow::Panel() const {
    engine::GameObject* panel = myroom.Get();
    return panel ? panel->GetComponent<RoomPanel>() : nullptr;
}

// Used for either player: both stop messages are sent whether this phone made the room or joined
// it.
void HomeSearchWindow::OnQuitRoom() {
    ShowList();
    discovery->StopBroadcast();
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    Bus().RunListener(MessageDefine::Msg_StopServer);
}

// ---- Leaving.

void HomeSearchWindow::OnClickClose() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The lobby is closed first and the home page then shown at its match tab; nothing after Close
    // touches a member of this window.
    ui->Close(WindowName(), true, true);
    Lobby::ShowWithTop(HomePageEnum::Match);
}

// In a room, back leaves the room through its panel and not the lobby. On the list it acts like
// the close button, but only while the window accepts input.
void HomeSearchWindow::OnBack() {
    if (Shown(myroom)) {
        if (RoomPanel* panel = Panel()) panel->QuitRoom();
        return;
    }
    if (Interactable()) OnClickClose();
}

}  // namespace game
