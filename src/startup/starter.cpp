/*
 * Brings the game up, then keeps its login-bound requests running. Awake loads the tables, picks
 * the language, subscribes to the message bus and places the persistent services, so that Start
 * can open the first window on a finished base. From then on work mostly arrives as bus messages:
 * a handler checks what must hold, a send step makes the request, and a reply handler stores the
 * result and announces it, or for most requests schedules the send step again after an error.
 * HttpNetWork::isLogin and isRequesting gate these steps, and ClearLoginState lowers both before a
 * disconnect or relogin leads back to the login window.
 */
#include "src/startup/starter.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/SpriteTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/EntryData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/ConfigDownloads.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VersionCondom.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/notify/PushService.h"
#include "src/platform/social/FBRequsetManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/screen/ScreenFitting.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/wifi/host/HttpServer.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "src/wifi/lobby/HeartBeat.h"

namespace game {

namespace {

constexpr float kTickSeconds = 30;

// This channel skips the device ids and the store prices, and outside debug its first window is
// Health instead of Login.
bool IsKesta() { return GameData::GetInstance().GetChannel() == AppChannel::KESTA; }

}  // namespace

// With nothing stored, system "ChineseSimplified" gives "chinese", while "French" is looked up
// under its own name and gives way to "english" if the table lacks it.
std::string starter::ChooseLanguage() {
    auto& table = engine::LocalizationTable::Instance();
    if (table.Languages().empty()) {
        const std::string error = table.LoadFromResource(kLocalizationResource);
        if (!error.empty()) engine::Log::Error("Localisation table not loaded: " + error);
    }
    const std::string system = engine::Application::SystemLanguage();
    std::string fallback = system;
    // Only the Chinese names differ between the system and the table; every other system name goes
    // on to the lookup unchanged.
    if (system == "Chinese" || system == "ChineseSimplified") {
        fallback = "chinese";
    } else if (system == "ChineseTraditional") {
        fallback = "chinese (traditional)";
    }
    auto& settings = engine::Settings::Instance();
    std::string candidate = settings.HasKey("language") ? settings.GetString("language") : fallback;
    // The test covers the stored choice as well, so a language the table no longer has is replaced
    // by "english" and overwritten in the settings below.
    if (!table.HasLanguage(candidate, true)) candidate = "english";
    table.SetCurrentLanguage(candidate, true);
    // A derived choice is stored too, so from the next launch on it counts as the player's and a
    // changed system language has no more effect.
    settings.SetString("language", candidate);
    return candidate;
}

// The trailing numbers are the start-up steps. Keep the order when adding one: Start runs later
// and relies on the tables, the language and the bus handlers set up here.
void starter::Awake() {
    JsonMapper::SetCulture("zh");                             // 1: every JSON number in "zh"
    SDKManager::GetInstance();                                // 3
    SoundManager::GetInstance();
    // The loaders return an empty string on success and the fault otherwise; a broken clip table
    // costs the sounds but does not stop the start-up.
    if (const std::string fault = engine::AudioClips::LoadTable(kAudioClipTable); !fault.empty()) {
        engine::Log::Error(std::string("starter: no sounds: ") + fault);
    }
    LoadLooks();
    GameData::GetInstance().LoginBeforeReadData();            // 4
    UserData::GetInstance().LoadData();                       // 5
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::LocalNow().millisecond));  // 6
    // Has to be set before Start creates the menu controller, whose scene root this transform is.
    ManagerScene::CurScene = &GetTransform();                 // 7
    ChooseLanguage();                                         // 9
    // Done here and not in Start, so the handlers are already listening when the first window
    // opens.
    RegisterMessages();                                       // 11
    PlaceSyncService();
    PlaceMatchServer();
    PlaceHeartBeat();
    Statistics::StartAdjust();                                // 12
    JsonMapper::RegisterReadingConversions();                 // 13
    Statistics::IsSupportFirebase();                          // 14
    Statistics::Firebase_Event("Act_LaunchEvent");
    FBRequsetManager::GetInstance();                          // 15
}

void starter::LoadLooks() {
    // The two tables load independently: a fault in the first is logged and the second is still
    // tried.
    if (const std::string fault = engine::SpriteTable::LoadCatalogue(kSpriteCatalogue); !fault.empty()) {
        engine::Log::Error("starter: no sprite catalogue: " + fault);
    }
    if (const std::string fault = engine::MeshStandIns::LoadTable(kMeshStandIns); !fault.empty()) {
        engine::Log::Error("starter: no mesh stand-ins: " + fault);
    }
}

// The sync service must hear every scene's messages from the first login reply on, so it lives on a
// persistent object of its own; a second start-up object finds it there.
void starter::PlaceSyncService() {
    // The object's name is the only guard against a second service, so the name searched here and
    // the one given to Create must stay equal.
    if (engine::GameObject::Find("BackgroundDownload")) return;
    engine::GameObject* service = engine::GameObject::Create("BackgroundDownload");
    service->SetPersistent(true);
    service->AddComponent<BackgroundDownload>();
}

// The Wi-Fi match server must hear "Msg_StopServer" from every scene, so it too lives on a persistent
// object of its own. Each of its starts serves one match under the host rules.
void starter::PlaceMatchServer() {
    if (engine::GameObject::Find("HttpServer")) return;
    // The factory is set before the component exists, so the server cannot start without its
    // rules. It builds a new ServerHandler at each call, so no match inherits another's rules
    // object.
    MyHttpServer::SetRulesFactory([] { return std::make_unique<WifiPvp::ServerHandler>(); });
    engine::GameObject* host = engine::GameObject::Create("HttpServer");
    host->SetPersistent(true);
    host->AddComponent<HttpServer>();
}

// The Wi-Fi room's heartbeat runs from the first room panel through the match, across the lobby window and
// the mode controllers, so it lives on a persistent object of its own.
void starter::PlaceHeartBeat() {
    // The name is taken from HeartBeat for both the search and the creation, which keeps the two
    // in step.
    if (engine::GameObject::Find(HeartBeat::kObjectName)) return;
    engine::GameObject* carrier = engine::GameObject::Create(HeartBeat::kObjectName);
    carrier->SetPersistent(true);
    carrier->AddComponent<HeartBeat>();
}

// Nothing here waits for the ids, the prices or the push permission: they arrive later through
// their own retries and callbacks, and the first window opens at once.
void starter::Start() {
    if (!IsKesta()) {
        switch (engine::Application::Platform()) {
            case engine::RuntimePlatform::Android:
                ToGetGoogleAdid();
                ToGetAdjustAdid();
                break;
            case engine::RuntimePlatform::IPhone: ToGetIdfa(); break;
            case engine::RuntimePlatform::Other: break;
        }
    }
    ScreenFitting::SetDesignContentScale();
    // A controller that already exists is kept, so the menu is created only when no mode is in
    // place.
    if (!ManagerScene::CurSceneController) ManagerScene::CreateController(ManagerScene::Menu);
    Statistics::Adjust_RoleEvent("appStart");
    GetSkus();
    if (UIManager* ui = UIManager::Instance()) {
        const GameData& data = GameData::GetInstance();
        // The debug flag is tested before the channel, so a debug configuration opens
        // SelectService on KESTA too.
        if (data.GetProjectConfig().IsDebug) {
            ui->Show(UIWindowName::SelectService);
        } else if (IsKesta()) {
            ui->Show(UIWindowName::Health);
        } else {
            ui->Show(UIWindowName::Login);
        }
    } else {
        engine::Log::Error("starter: no window manager in the scene; the first window cannot open");
    }
    StartPushSdk();
}

// Time beyond the 30 seconds is dropped, not carried over: with frames of 0.7 s the 43rd frame
// reaches 30.1, the tick runs and counting starts again at 0. Unscaled time keeps the tick going
// while the game clock is slowed or stopped.
void starter::Update() {
    count += engine::Time::UnscaledDeltaTime();
    if (count < kTickSeconds) return;
    count = 0;
    // DelaySignal raises this flag. A tick without an id asks again; the first tick that finds one
    // only lowers the flag, which ends the polling.
    if (startSignal) {
        if (GameUtil::IsNullOrEmpty(UserData::GetInstance().signalId)) {
            SDKManager::GetSignalId();
        } else {
            startSignal = false;
        }
    }
    // Asked again at each tick while logged in, until the data is there and has its has_poped
    // mark.
    const auto& random = DataCache::Instance().randomData;
    if (HttpNetWork::isLogin && (!random || !random->has_poped)) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestRandomInfo);
    }
}

void starter::OnApplicationPause(bool paused) {
    if (!paused) ScreenFitting::SetDesignContentScale();
}

void starter::OnApplicationFocus(bool focused) {
    if (focused) SDKManager::CloseSignalNotification();
}

void starter::OnDestroy() { RemoveMessages(); }

// An empty id is passed on as well, because GetGoogleADID decides between storing it and asking
// again a second later.
void starter::ToGetGoogleAdid() {
    const std::string id = AttributionSink::Instance().GoogleAdId();
    GetGoogleADID(id);
}

void starter::GetGoogleADID(const std::string& id) {
    if (id.empty()) {
        // The text "null" stands in until the id is known, so an emptiness test on the stored
        // value does not tell whether the id has arrived.
        UserData::GetInstance().GpsAdid = "null";
        Invoke("ToGetGoogleAdid", 1, [this] { ToGetGoogleAdid(); });
        return;
    }
    UserData::GetInstance().GpsAdid = id;
}

// Runs its own retry loop beside the Google one, so a late answer for one id does not hold up the
// other.
void starter::ToGetAdjustAdid() {
    const std::string id = AttributionSink::Instance().DeviceId();
    if (id.empty()) {
        UserData::GetInstance().Adid = "null";
        Invoke("ToGetAdjustAdid", 1, [this] { ToGetAdjustAdid(); });
        return;
    }
    UserData::GetInstance().Adid = id;
}

// The same loop for iPhone: an empty native answer stores "null" and repeats the call after one
// second, without a limit.
void starter::ToGetIdfa() {
    const std::string id = NativeLayer::Instance().CallStatic(native::kGetIdfa, {});
    if (id.empty()) {
        UserData::GetInstance().Idfa = "null";
        Invoke("ToGetIdfa", 1, [this] { ToGetIdfa(); });
        return;
    }
    UserData::GetInstance().Idfa = id;
}

void starter::GetSkus() {
    if (IsKesta()) return;
    // False means the prices are not to be had yet; the next attempt follows one second later and
    // passes through the channel test again.
    if (!GetSkuPrices()) Invoke("GetSkus", 1, [this] { GetSkus(); });
}

bool starter::GetSkuPrices() { return GameData::GetInstance().GetSkuPrices(); }

void starter::StartPushSdk() {
    PushService& push = PushService::Instance();
    // The handler is a static function, so an opened notification needs no living start-up object
    // to be taken in.
    push.Start(PlatformConfig::GetString("pushAppId"), &starter::HandleNotificationOpened);
    // The answer is only logged; no later step depends on the permission.
    push.PromptForPermission([](bool granted) {
        engine::Log::Info(std::string("Push permission ") + (granted ? "granted" : "refused"));
    });
}

void starter::HandleNotificationOpened(const std::string& additionalDataJson) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so leaves at the next test.
    nlohmann::json data = nlohmann::json::parse(additionalDataJson, nullptr, false);
    if (!data.is_object() || !data.contains("reward_key")) return;
    const auto& key = data["reward_key"];
    // A string is kept without its quotes and any other value as JSON text: {"reward_key":"a7"}
    // stores a7 and {"reward_key":7} stores 7.
    SDKManager::oneSignalinfo = key.is_string() ? key.get<std::string>() : key.dump();
}

// Each message starts a wait of its own; waits that overlap end by raising the same flag.
void starter::StartHeartBeat(const funmsg::Payload&) { StartRoutine(DelaySignal()); }

// Stopping changes nothing observable: a wait already started still ends.
void starter::StopHeartBeat(const funmsg::Payload&) {}

// Asks for the id as soon as the wait ends, because Update counts its 30 seconds independently and
// its next tick may be almost a full period away.
engine::Routine starter::DelaySignal() {
    co_await engine::WaitSeconds{kTickSeconds};
    startSignal = true;
    if (GameUtil::IsNullOrEmpty(UserData::GetInstance().signalId)) SDKManager::GetSignalId();
}

// ---- Arena entries.

void starter::RequestEntryInfo(const funmsg::Payload&) {
    // A message that comes while logged out or during a request is dropped, not queued; its sender
    // gets no answer.
    if (!HttpNetWork::isLogin || isRequesting) return;
    RequestEntry();
}

// The retry step: no login test, as a retry scheduled before a disconnect still runs after it.
void starter::RequestEntry() {
    // Set before sending, so that even an answer arriving within the call finds the mark and can
    // clear it.
    isRequesting = true;
    HttpNetWork::GetInstance()->EntryInfo(NetCallback::Bind(this, &starter::OnEntryInfo));
}

void starter::OnEntryInfo(const NetResponse& response) {
    if (response.IsError) {
        // The mark covers a request in flight, not the wait for the retry, so an entry message
        // arriving in that half second is let through.
        isRequesting = false;
        Invoke("RequestEntry", kRetrySeconds, [this] { RequestEntry(); });
        return;
    }
    // A reply without a readable record is not asked for again; the cache keeps its old entries
    // and only the mark is cleared.
    std::optional<EntryCondom> record = EntryCondom::Read(response, "Msg_GetEnryInfo");
    if (record) {
        DataCache& cache = DataCache::Instance();
        // Must come before the move: afterwards the record is emptied and the cache no longer
        // holds the previous entries. The messages follow last, so their listeners read the new
        // data.
        cache.CheckEntryOpenAni(*record);
        cache.entryData = std::move(*record);
        cache.SetVideoState();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GetEnryInfoSuccess);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RefreshChooseUI);
    }
    isRequesting = false;
}

// Unlike the arena request this one has no in-flight mark, so repeated messages while logged in
// each send a request.
void starter::RequestHuntingEntryInfo(const funmsg::Payload&) {
    if (!HttpNetWork::isLogin) return;
    OnRequestHuntingEntryInfo();
}

// Shared by the message and the retry. The login test stays in the message handler, so a retry
// already scheduled still goes out after a logout.
void starter::OnRequestHuntingEntryInfo() {
    HttpNetWork::GetInstance()->RequestHuntingInfo(NetCallback::Bind(this, &starter::OnHuntingEntryInfo));
}

void starter::OnHuntingEntryInfo(const NetResponse& response) {
    if (response.IsError) {
        Invoke("OnRequestHuntingEntryInfo", kRetrySeconds, [this] { OnRequestHuntingEntryInfo(); });
        return;
    }
    std::optional<EntryCondom> record = EntryCondom::Read(response, "Msg_GetHuntingEnryInfo");
    if (!record) return;
    DataCache& cache = DataCache::Instance();
    // Again before the move, while the record is whole and the cache still has the old one.
    cache.CheckHuntingOpenAni(*record);
    cache.huntingEntryData = std::move(*record);
    TimeManager::ServerSetHuntingTime();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RefreshChooseUI);
}

// ---- Uploads.

void starter::UploadLanguage(const funmsg::Payload&) { RequstUplOadLanguage(); }

void starter::RequstUplOadLanguage() {
    // Tests for a known user instead of the login flag, and without one ends the retry chain as
    // well.
    if (UserData::GetInstance().user_id.empty()) return;
    // Copied into the callback because the player may switch languages before the answer comes. A
    // retry reads the language afresh and so sends the latest choice.
    const std::string sent = engine::LocalizationTable::Instance().CurrentLanguage();
    HttpNetWork::GetInstance()->UploadLanguage(NetCallback(engine::Handle<engine::Object>(this),
                                                           [this, sent](const NetResponse& response) {
                                                               OnUploadLanguage(response, sent);
                                                           }));
}

// The choice is the server's once an upload carrying it is answered; a later choice still waits for its own.
void starter::OnUploadLanguage(const NetResponse& response, const std::string& sent) {
    if (response.IsError) {
        Invoke("RequstUplOadLanguage", kRetrySeconds, [this] { RequstUplOadLanguage(); });
        return;
    }
    engine::Settings& settings = engine::Settings::Instance();
    // If "english" was sent and the key holds "chinese" by the time of the answer, the key stays.
    if (settings.HasKey(UserData::kLanguageUnsentKey) && settings.GetString(UserData::kLanguageUnsentKey) == sent)
        settings.DeleteKey(UserData::kLanguageUnsentKey);
}

void starter::UploadLevelRequest(const funmsg::Payload&) { UploadLevel(); }

void starter::UploadLevel() {
    // Retries pass this test too, so a logout ends them. Each attempt builds the level string anew
    // and carries progress made since the last one.
    if (!HttpNetWork::isLogin) return;
    HttpNetWork::GetInstance()->UploadLevelInfo(0, GameData::GetInstance().ConvertLevelsToString(),
                                                NetCallback::Bind(this, &starter::OnUpload));
}

void starter::OnUpload(const NetResponse& response) {
    // The server answers a progress it did not take with "false" somewhere in the body.
    if (response.IsError || response.Data.find("false") != std::string::npos) {
        Invoke("UploadLevel", kRetrySeconds, [this] { UploadLevel(); });
        return;
    }
    // Raised before the message, so listeners already see the progress as synchronised;
    // ClearLoginState lowers it again.
    GameData::GetInstance().LevelSync = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UploadLevelComplete);
}

// A quit match is uploaded once: without a code it is dropped.
void starter::RequestLoseVertification(const funmsg::Payload&) {
    // First of two steps: the result can only be sent with the code this request brings, so the
    // upload itself waits in OnGetVertificationCode.
    HttpNetWork::GetInstance()->GetVertificationCode(
        NetCallback::Bind(this, &starter::OnGetVertificationCode));
}

void starter::OnGetVertificationCode(const NetResponse& response) {
    std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) return;
    vertification = *code;
    if (!OneVsOneGameConfig::curEntry) {
        engine::Log::Warning(
            "Msg_UploadeLose: no current arena is known; the lost result goes out with match id 0");
    }
    const int matchId = OneVsOneGameConfig::curEntry ? OneVsOneGameConfig::curEntry->id : 0;
    // With arena id 5 and round 3 the call carries 5 and 2; without an arena it carries 0 and 2.
    // The empty callback means that no answer is handled and nothing is retried.
    HttpNetWork::GetInstance()->UploadPvpResult(vertification, matchId, false, OneVsOneGameConfig::round - 1,
                                                OneVsOneGameConfig::GetInstance().GetScoreRecord().ToJson(),
                                                false, NetCallback());
}

// ---- Disconnect and relogin.

void starter::ClearLoginState() {
    // Lowered first, so that entry or level messages sent during the teardown are turned away by
    // their login tests.
    HttpNetWork::isLogin = false;
    LobbyWindow::canTouch = true;
    DataCache::Instance().ClearAtReloginOrDisconnect();
    GameData::GetInstance().LevelSync = false;
    // Uses the network object only if there is one, so that none is created just to be stopped.
    if (HttpNetWork* net = HttpNetWork::Existing()) net->StopAllRequest();
    // The stopped entry request never answers, so its in-flight mark goes with it.
    isRequesting = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StopServer);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StopHeartBeat);
    // Dropped last, after both stop messages have been sent.
    OneVsOneGameConfig::battleData.reset();
}

void starter::CloseMatchControllers() {
    // Both modes are told to close, so callers need not know which one is running.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_ONEVSONE);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
}

void starter::OnBreakConnect(const funmsg::Payload&) {
    // A disconnect can arrive while the clock is slowed or stopped, and the retries scheduled with
    // Invoke run in game time.
    engine::Time::SetTimeScale(1);
    ClearLoginState();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("starter: no window manager in the scene; the disconnect dialog cannot open");
        return;
    }
    ui->CloseAllWindow(false, true);
    // The entry data goes after the windows are closed, the same order as in OnClickRelogin.
    DataCache::Instance().entryData.reset();
    ui->Show(UIWindowName::Bg);
    // The dialog may outlive this component. The handle then gives null and a click does nothing,
    // where a captured this would dangle.
    engine::Handle<starter> self(this);
    Tips::Double(
        Tips::Term("Lose connection,please login!"), "Connect", "Cancel",
        [self] {
            if (starter* s = self.Get()) s->OnConnect();
        },
        [self] {
            if (starter* s = self.Get()) s->OnCancel();
        });
}

// The match controllers are closed only now: OnBreakConnect leaves them in place behind the dialog
// until the player chooses.
void starter::OnConnect() {
    CloseMatchControllers();
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindow(false, true);
    ShowLogin(true);
}

void starter::OnCancel() {
    CloseMatchControllers();
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindow(false, true);
    ShowLogin(false);
}

void starter::ShowLogin(bool autoLog) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("starter: no window manager in the scene; the login window cannot open");
        return;
    }
    // The flags are set through the callback because the window object is handed over there; a
    // window of another type is left untouched.
    ui->Show(UIWindowName::Login, true, [autoLog](BaseWindow* window) {
        auto* login = dynamic_cast<LoginWindow*>(window);
        if (!login) return;
        // An automatic login also takes back an offline mark, in case the same window still
        // carries one from an earlier opening.
        if (autoLog) {
            login->AutoLog = true;
            login->OfflineLog = false;
        } else {
            login->OfflineLog = true;
        }
    });
}

// The same teardown as after a disconnect but without the dialog, so the match controllers close
// at once. The relogin mark is set before the login window can open.
void starter::OnClickRelogin(const funmsg::Payload&) {
    SDKManager::reLogin = true;
    ClearLoginState();
    CloseMatchControllers();
    UIManager* ui = UIManager::Instance();
    if (ui) ui->CloseAllWindow(false, true);
    DataCache::Instance().entryData.reset();
    ShowLogin(true);
}

void starter::MultilanguageConfig(const funmsg::Payload& data) {
    const VersionData* version = PayloadAs<VersionData>(data);
    if (!version) {
        // The login waits for the settle message, so a bad payload still lets it go on.
        engine::Log::Error("Msg_CheckMultiLan without a version record");
        ConfigDownloads::LoadLocalization();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_DownMultiLanSuccess);
        return;
    }
    // On this path the method sends no settle message itself; the check takes over from here.
    ConfigDownloads::CheckMultiLanguageConfig(version->multilingual_version, version->multilingual_url,
                                              version->multilingual_md5);
}

void starter::CheckSingleAssetConfig(const funmsg::Payload& data) {
    const std::string* url = PayloadAs<std::string>(data);
    // A payload of another type and an empty address are treated alike: logged and dropped, with
    // no message sent.
    if (!url || url->empty()) {
        engine::Log::Error("Msg_CheckSingleConfig without a level file address");
        return;
    }
    ConfigDownloads::DownLoadSingleConfig(*url);
}

// One table serves both registering and removing, so a new handler needs a single row here and is
// sure to be taken off again.
const std::vector<starter::Registration>& starter::Registrations() {
    // Start-up step 11, in its order.
    static const std::vector<Registration> registrations = {
        {MessageDefine::Msg_StartHeart, &starter::StartHeartBeat},
        {MessageDefine::Msg_StopHeart, &starter::StopHeartBeat},
        {MessageDefine::Msg_GetEnryInfo, &starter::RequestEntryInfo},
        {MessageDefine::Msg_GetHuntingEnryInfo, &starter::RequestHuntingEntryInfo},
        {MessageDefine::Msg_UploadeLose, &starter::RequestLoseVertification},
        {MessageDefine::Msg_UploadLanguage, &starter::UploadLanguage},
        {MessageDefine::Msg_UploadLevel, &starter::UploadLevelRequest},
        {MessageDefine::Msg_BreakConnect, &starter::OnBreakConnect},
        {MessageDefine::Msg_ReLogin, &starter::OnClickRelogin},
        {MessageDefine::Msg_CheckMultiLan, &starter::MultilanguageConfig},
        {MessageDefine::Msg_CheckSingleConfig, &starter::CheckSingleAssetConfig},
    };
    return registrations;
}

void starter::RegisterMessages() {
    // Guards against a second round of registrations, which would put every handler on the bus
    // twice.
    if (registered_) return;
    registered_ = true;
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Register(r.message, funmsg::Bind(this, r.handler));
}

// Rebuilds each binding from the same object and handler, as no token is kept from the
// registration; without a registration it does nothing.
void starter::RemoveMessages() {
    if (!registered_) return;
    registered_ = false;
    for (const auto& r : Registrations())
        UnsafeMsgCenter::Instance().Remove(r.message, funmsg::Bind(this, r.handler));
}

}  // namespace game
