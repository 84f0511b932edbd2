#include "src/net/HttpNetWork.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "src/data/AppChannel.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/IPManager.h"
#include "src/data/UserData.h"
#include "src/net/LogMask.h"
#include "src/net/NetReplyReader.h"
#include "src/net/VerifyCodeCache.h"
#include "src/net/VxForm.h"
#include "src/net/WebRequest.h"
#include "src/platform/CrashReporter.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"
#include "src/platform/SDKManager.h"
#include "src/shell/GameSingletons.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    GameSingletons::OnReset(&HttpNetWork::ResetStatics);
    return true;
}();

// Absent: empty, or "null" in any letter case.
bool IsAbsent(const std::string& text) {
    if (text.empty()) return true;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "null";
}

// A secret's tail for the log: receipts, tokens and order ids never appear whole.
std::string LastFour(const std::string& secret) {
    if (secret.size() <= 4) return "****";
    return "..." + secret.substr(secret.size() - 4);
}

bool OnIOS() { return engine::Application::Platform() == engine::RuntimePlatform::IPhone; }

// The engine's name of the running platform, as the server knows it.
const char* PlatformName() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhone:
            return "IPhonePlayer";
        case engine::RuntimePlatform::Other:
            break;
    }
    return "LinuxPlayer";
}

std::string CurrentLanguage() { return engine::LocalizationTable::Instance().CurrentLanguage(); }
std::string VersionName() { return GameData::GetInstance().GetVersionName(); }
std::string BranchName() { return AppChannelName(GameData::GetInstance().GetChannel()); }
std::string DeviceInfo() { return NativeLayer::Instance().CallStatic(native::kGetOperatingSystem, {}); }

// "channel" to "timezone" of the identity block, without the player's ids (version and announcement).
void PutBuild(VxForm& form) {
    form.AddField("channel", HttpNetWork::kChannel);
    form.AddField("package", HttpNetWork::kPackage);
    form.AddField("version", VersionName());
    form.AddField("branch", BranchName());
    form.AddField("device_info", DeviceInfo());
    form.AddField("ip_address", IPManager::GetIP());
    form.AddField("timezone", SDKManager::GetTimeZoneOffset());
}

// The short block of the upload and challenge rows: "user_id", "connection_id", "version".
void PutShortBlock(VxForm& form) {
    const UserData& user = UserData::GetInstance();
    form.AddField("user_id", user.user_id);
    form.AddField("connection_id", user.connection_id);
    form.AddField("version", VersionName());
}

// An attribution id of the once-per-run rule: sent while its flag is down, the flag raised by a real value.
void PutOnce(VxForm& form, const char* key, const std::string& value, bool& sent) {
    if (sent) {
        form.AddField(key, "null");
        return;
    }
    form.AddField(key, value);
    if (!IsAbsent(value)) sent = true;
}

std::string Prefix(const char* what, const std::string& url) {
    return std::string(what) + "user_id: " + UserData::GetInstance().user_id + "  interface: " + url;
}

}  // namespace

HttpNetWork::HttpNetWork()
    : errCode{
          {"1", "You already claimed this!"},
          {"2", "Not enough Cash"},
          {"3", "Chest not ready"},
          {"4", "Not enough Coins"},
          {"500", "Verification weitongguo"},
          {"6", "Equipment doesn't exist"},
          {"7", "You can't unlock right now"},
          {"8", "Unable to upgrade equipment"},
          {"9", "Unable to upload data"},
          {"10", "Unable to claim"},
          {"13", "Duplicate order"},
          {"14", "Verification failed"},
          {"16", "Error:Can not claim the chest"},
          {"1001", "room_not_exist"},
          {"1002", "room_full"},
          {"1003", "time out"},
          {"1004", "error round"},
          {"1005", "game over"},
      } {}

void HttpNetWork::OnDestroy() {
    // The client is gone, so nobody is left to answer: release the transfers too.
    for (auto& [id, pending] : pending_) pending.request->Dispose();
    pending_.clear();
}

void HttpNetWork::ResetStatics() {
    isLogin = false;
    isConnect = true;
    vertificationCode.clear();
    localIP.clear();
    signalSended = false;
    adidSended = false;
    idfaSended = false;
    gpsadidSended = false;
}

std::string HttpNetWork::ServerAddress(const std::string& path) { return SDKManager::GetIp() + path; }

void HttpNetWork::PutSignal(VxForm& form) {
    if (signalSended) {
        form.AddField("signal_id", "null");
        form.AddField("signal_token", "null");
        return;
    }
    const UserData& user = UserData::GetInstance();
    form.AddField("signal_id", user.signalId);
    form.AddField("signal_token", user.signalToken);
    if (!IsAbsent(user.signalToken)) signalSended = true;
}

void HttpNetWork::PutUserId(VxForm& form, const std::string& url, bool sendId) {
    const UserData& user = UserData::GetInstance();
    if (sendId) {
        if (user.user_id.empty()) {
            engine::Log::Warning("PutUserId: the player id is empty; \"user_id\" goes out as null to " + url);
            CrashReporter::Instance().ReportNonFatal("PutUserId_ErrorException_Userid_null:" + url);
        }
        form.AddField("user_id", user.user_id);
    }
    form.AddField("user_name", user.facebook_name);
    form.AddField("version", GameData::GetInstance().GetVersionName());
    form.AddField("channel", kChannel);
    form.AddField("package", kPackage);
    form.AddField("branch", AppChannelName(GameData::GetInstance().GetChannel()));
    form.AddField("device_info", NativeLayer::Instance().CallStatic(native::kGetOperatingSystem, {}));
    form.AddField("ip_address", IPManager::GetIP());
    form.AddField("adjust_adid", user.Adid);
    form.AddField("adjust_idfa", user.Idfa);
    form.AddField("adjust_gps_adid", user.GpsAdid);
    form.AddField("timezone", SDKManager::GetTimeZoneOffset());
    PutSignal(form);
    form.AddField("age", user.Age);
    form.AddField("email", user.Email);
    form.AddField("connection_id", user.connection_id);
}

void HttpNetWork::SendRequest(const std::string& url, VxForm& form, NetCallback callback,
                              int timeoutSeconds) {
    engine::Log::Info("Time_Send" + url + ":" + std::to_string(engine::Time::RealtimeSinceStartup()));
    stop_ = false;
    std::shared_ptr<WebRequest> request = WebRequest::Post(url, form, true);
    request->SetTimeout(timeoutSeconds);
    const uint64_t id = nextId_++;
    pending_[id] = Pending{request, std::move(callback)};
    engine::Handle<HttpNetWork> self(this);
    request->Send([self, id] {
        if (HttpNetWork* client = self.Get()) client->Complete(id);
    });
}

void HttpNetWork::StopAllRequest() {
    stop_ = true;
    // Forgetting a request is enough: its completion finds nothing to answer. The transfer runs on.
    pending_.clear();
}

void HttpNetWork::Complete(uint64_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending pending = std::move(it->second);
    pending_.erase(it);
    WebRequest& request = *pending.request;

    if (!engine::Reachability::IsReachable() && isLogin) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect, true);
    } else if (!stop_) {
        Answer(request, pending.callback);
    }
    request.Abort();
    request.Dispose();
}

void HttpNetWork::Answer(WebRequest& request, const NetCallback& callback) {
    const std::string& url = request.Url();
    NetReply reply;
    reply.transportError = request.IsError();
    reply.status = request.ResponseCode();
    if (!reply.transportError && reply.status == 200) reply.decoded = request.Text();
    const NetReplyReader::Reading reading = NetReplyReader::Read(reply, errCode);

    if (reading.kind == NetReplyReader::Kind::BreakConnect) {
        engine::Log::Warning("!!!!!!!!!!!!!!!!!!!!!!!!!!" + url);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect);
        return;
    }
    // Without a callback only the disconnect above matters.
    if (!callback.HasFunction() || !callback.OwnerAlive()) return;

    switch (reading.kind) {
        case NetReplyReader::Kind::TransportFailure:
            engine::Log::Error("HttpNetWork: " + url + ": " + request.Error());
            break;
        case NetReplyReader::Kind::NotJson:
            engine::Log::Error(Prefix("Json_Error: ", url) +
                               "  SendData: " + LogMask::RequestBody(request.Data()) +
                               "  ReceiveData: " + LogMask::Credentials(reply.decoded));
            break;
        case NetReplyReader::Kind::Refused:
            engine::Log::Error(
                Prefix("Reseponse_Error: ", url) + "  SendData: " + LogMask::RequestBody(request.Data()) +
                "  ReceiveData: " + LogMask::Credentials(reply.decoded) + "  ReseponseCode: " + reading.code);
            break;
        case NetReplyReader::Kind::HttpStatus:
            if (reply.status == 408) engine::Log::Error(Prefix("TimeOut_Error: ", url));
            break;
        case NetReplyReader::Kind::Success:
        case NetReplyReader::Kind::BreakConnect:
            break;
    }
    callback.Invoke(reading.response);
}

HttpNetWork::IdentifiedForm HttpNetWork::Identity(const char* path) {
    IdentifiedForm request{path, VxForm()};
    PutUserId(request.form, path, true);
    return request;
}

void HttpNetWork::Post(IdentifiedForm& request, NetCallback callback) {
    Post(request.path, request.form, std::move(callback));
}

void HttpNetWork::Post(const char* path, VxForm& form, NetCallback callback) {
    SendRequest(ServerAddress(path), form, std::move(callback));
}

// ---- Verification code, version, heartbeat.

void HttpNetWork::GetVertificationCode(NetCallback callback) {
    auto request = Identity("verificationCode");
    Post(request, std::move(callback));
}

void HttpNetWork::GetVersion(NetCallback callback) {
    VxForm form;
    PutBuild(form);
    Post("version", form, std::move(callback));
}

void HttpNetWork::HeartBeat(NetCallback callback) {
    auto request = Identity("heartbeat");
    Post(request, std::move(callback));
}

// ---- Login and start of play.

void HttpNetWork::GetAnnouncementInfo(NetCallback callback) {
    VxForm form;
    form.AddField("language", CurrentLanguage());
    PutBuild(form);
    Post("notice/info", form, std::move(callback));
}

void HttpNetWork::Login(NetCallback callback) {
    const UserData& user = UserData::GetInstance();
    const AppChannel channel = GameData::GetInstance().GetChannel();
    const char* path = channel == AppChannel::OPPO    ? "oppo/login"
                       : channel == AppChannel::KESTA ? "kesta/login"
                                                      : "login";
    const std::string deviceId = SDKManager::GetDeviceId();
    if (deviceId.empty()) {
        engine::Log::Error("Login: the device id is empty; the login goes out without one");
        CrashReporter::Instance().ReportNonFatal("ErrorException_DeviceId_null");
    }
    VxForm form;
    form.AddField("user_name", user.facebook_name);
    form.AddField("version", VersionName());
    form.AddField("channel", kChannel);
    form.AddField("package", kPackage);
    form.AddField("branch", BranchName());
    form.AddField("device_info", DeviceInfo());
    form.AddField("ip_address", IPManager::GetIP());
    form.AddField("timezone", SDKManager::GetTimeZoneOffset());
    PutSignal(form);
    form.AddField("sex", user.Sex);
    form.AddField("age", user.Age);
    form.AddField("email", user.Email);
    form.AddField("connection_id", user.connection_id);
    form.AddField("facebook_id", user.facebook_id);
    form.AddField("country", SDKManager::GetCountry());
    form.AddField("platform", PlatformName());
    if (channel == AppChannel::OPPO) {
        form.AddField("oppo_token", user.oppoToken);
        form.AddField("oppo_ssoid", user.oppoSsoid);
    } else if (channel == AppChannel::KESTA) {
        form.AddField("userId", user.kestaId);
        form.AddField("token", user.kestaToken);
    }
    // The WeChat login is switched off in this game, so there is never a WeChat picture to send.
    form.AddField("head_url", "null");
    form.AddField("device_id", deviceId);
    Post(path, form, std::move(callback));
}

void HttpNetWork::RequestSingleConfig(NetCallback callback) {
    VxForm form;
    PutUserId(form, "singleLevel/config", false);
    Post("singleLevel/config", form, std::move(callback));
}

void HttpNetWork::UploadLanguage(NetCallback callback) {
    auto request = Identity("upload/localLanguage");
    VxForm& form = request.form;
    form.AddField("language", CurrentLanguage());
    Post(request, std::move(callback));
}

void HttpNetWork::UploadCountry() {
    const std::optional<IpData>& ip = DataCache::Instance().IPData;
    VxForm form;
    form.AddField("user_id", UserData::GetInstance().user_id);
    form.AddField("country", ip ? ip->country : std::string());
    form.AddField("ip", ip ? ip->ip : std::string());
    form.AddField("connection_id", UserData::GetInstance().connection_id);
    Post("user/country/edit", form, NetCallback());
}

void HttpNetWork::CommonLog(const std::string& key, const std::string& data) {
    const std::string joined = key + "&" + data;
    engine::Log::Info("CommonLog =====" + joined);
    auto request = Identity("logger");
    VxForm& form = request.form;
    form.AddField("log", joined);
    Post(request, NetCallback());
}

void HttpNetWork::FeedBack(const std::string& name, const std::string& email, const std::string& content,
                           NetCallback callback) {
    auto request = Identity("feedback");
    VxForm& form = request.form;
    form.AddField("name", name);
    form.AddField("email", email);
    form.AddField("content", content);
    Post(request, std::move(callback));
}

// ---- Profile and equipment: the identity block, then at most two fields.

void HttpNetWork::GetCareerInfo(NetCallback callback) {
    auto request = Identity("career/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetRankCareerInfo(const std::string& id, NetCallback callback) {
    auto request = Identity("career/playerInfo");
    VxForm& form = request.form;
    form.AddField("player_id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::ResetCareerInfo(NetCallback callback) {
    auto request = Identity("career/reset");
    Post(request, std::move(callback));
}

void HttpNetWork::CountryReplace(const std::string& country, NetCallback callback) {
    auto request = Identity("country/replace");
    VxForm& form = request.form;
    form.AddField("country", country);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadHead(int32_t headId, NetCallback callback) {
    auto request = Identity("head/image/upload");
    VxForm& form = request.form;
    form.AddField("head_id", headId);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadHeadFrame(int32_t frameId, NetCallback callback) {
    auto request = Identity("user/frame/edit");
    VxForm& form = request.form;
    form.AddField("frame_id", frameId);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadSex(const std::string& sex, NetCallback callback) {
    auto request = Identity("user/sexEdit");
    VxForm& form = request.form;
    form.AddField("sex", sex);
    Post(request, std::move(callback));
}

void HttpNetWork::UnlockEquip(int32_t id, NetCallback callback) {
    auto request = Identity("item/unLock");
    VxForm& form = request.form;
    form.AddField("item_id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::ChangeEquip(int32_t id, NetCallback callback) {
    auto request = Identity("item/replace");
    VxForm& form = request.form;
    form.AddField("item_id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::UpgradeEquip(int32_t id, NetCallback callback) {
    auto request = Identity("item/levelUp");
    VxForm& form = request.form;
    form.AddField("item_id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::BuyEquipCash(int32_t item_id, NetCallback callback) {
    auto request = Identity("purchase/equip_by_cash");
    VxForm& form = request.form;
    form.AddField("item_id", item_id);
    Post(request, std::move(callback));
}

void HttpNetWork::DecreaseCurrency(int32_t id, int32_t count, NetCallback callback) {
    auto request = Identity("cash/decrement");
    VxForm& form = request.form;
    form.AddField("type", id);
    form.AddField("count", count);
    Post(request, std::move(callback));
}

// ---- Purchases.

void HttpNetWork::BuyCash(const std::string& rec, const std::string& itemId, const std::string& purchase_id,
                          const PurchaseNetData& purchase, NetCallback callback) {
    switch (GameData::GetInstance().GetChannel()) {
        case AppChannel::OPPO:
            BuyCashOppo(itemId, purchase, std::move(callback));
            return;
        case AppChannel::KESTA:
            BuyCashKesta(itemId, purchase, std::move(callback));
            return;
        case AppChannel::AppStore:
        case AppChannel::GooglePlay:
            BuyCashNormal(rec, itemId, purchase_id, purchase, std::move(callback));
            return;
    }
    engine::Log::Error("BuyCash: the build's channel " + BranchName() +
                       " has no purchase request; nothing sent");
}

void HttpNetWork::BuyCashNormal(const std::string& rec, const std::string& itemId,
                                const std::string& purchase_id, const PurchaseNetData& purchase,
                                NetCallback callback) {
    const bool android = engine::Application::Platform() == engine::RuntimePlatform::Android;
    engine::Log::Info("user_id:" + UserData::GetInstance().user_id);
    engine::Log::Info(android ? "channel:Android" : "channel:IOS");
    engine::Log::Info("receipt:" + LastFour(rec));
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    auto request = Identity("purchase/cash");
    VxForm& form = request.form;
    if (!IsAbsent(itemId)) form.AddField("item_id", itemId);
    if (!IsAbsent(purchase_id)) form.AddField("purchase_id", purchase_id);
    if (OnIOS()) {
        std::string receipt = rec;
        std::replace(receipt.begin(), receipt.end(), '+', '(');
        form.AddField("transaction_id", purchase.curPayOder);
        form.AddField("identifier", purchase.curPayIdentifier);
        form.AddField("receipt", receipt);
        form.AddField("sand_box", "false");
    } else {
        form.AddField("identifier", purchase.curPayIdentifier);
        form.AddField("receipt", rec);
    }
    Post(request, std::move(callback));
}

void HttpNetWork::BuyCashOppo(const std::string& itemId, const PurchaseNetData& purchase,
                              NetCallback callback) {
    auto request = Identity("purchase/oppo/verification");
    VxForm& form = request.form;
    form.AddField("partnerOrder", purchase.curPayOder);
    if (!IsAbsent(itemId)) form.AddField("item_id", itemId);
    Post(request, std::move(callback));
}

void HttpNetWork::BuyCashKesta(const std::string& itemId, const PurchaseNetData& purchase,
                               NetCallback callback) {
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    engine::Log::Info("orderid:" + LastFour(purchase.curPayOder));
    auto request = Identity("kesta/purchase");
    VxForm& form = request.form;
    if (!IsAbsent(itemId)) form.AddField("item_id", itemId);
    form.AddField("identifier", purchase.curPayIdentifier);
    form.AddField("order_id", purchase.curPayOder);
    Post(request, std::move(callback));
}

void HttpNetWork::BuyCashMurrel(const std::string& rec, const std::string& itemId,
                                const std::string& purchase_id, const PurchaseNetData& purchase,
                                NetCallback callback) {
    engine::Log::Info("receipt:" + LastFour(rec));
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_id", user.user_id);
    form.AddField("user_name", user.facebook_name);
    form.AddField("version", VersionName());
    form.AddField("channel", "Tovask");
    form.AddField("package", kPackage);
    form.AddField("branch", BranchName());
    form.AddField("device_info", DeviceInfo());
    form.AddField("ip_address", IPManager::GetIP());
    PutOnce(form, "adjust_adid", user.Adid, adidSended);
    PutOnce(form, "adjust_idfa", user.Idfa, idfaSended);
    PutOnce(form, "adjust_gps_adid", user.GpsAdid, gpsadidSended);
    form.AddField("timezone", SDKManager::GetTimeZoneOffset());
    PutSignal(form);
    form.AddField("sex", user.Sex);
    form.AddField("age", user.Age);
    form.AddField("email", user.Email);
    form.AddField("connection_id", user.connection_id);
    if (!IsAbsent(itemId)) form.AddField("item_id", itemId);
    if (!IsAbsent(purchase_id)) form.AddField("purchase_id", purchase_id);
    form.AddField("identifier", purchase.curPayIdentifier);
    form.AddField("receipt", rec);
    Post("purchase/cash", form, std::move(callback));
}

void HttpNetWork::BuyCoin(int32_t id, NetCallback callback) {
    auto request = Identity("purchase/coin");
    VxForm& form = request.form;
    form.AddField("purchase_id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::GetMurrelToken(NetCallback callback) {
    auto request = Identity("tovask/token");
    Post(request, std::move(callback));
}

void HttpNetWork::GetCashShopInfo(NetCallback callback) {
    auto request = Identity("purchase/information");
    VxForm& form = request.form;
    form.AddField("restore", "true");
    Post(request, std::move(callback));
}

void HttpNetWork::GetSpecialInfo(NetCallback callback) {
    auto request = Identity("purchase/activity/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetShopCardInfo(NetCallback callback) {
    auto request = Identity("purchase/card/info");
    Post(request, std::move(callback));
}

void HttpNetWork::BuyShopCard(int32_t id, NetCallback callback) {
    auto request = Identity("purchase/card/purchase");
    VxForm& form = request.form;
    form.AddField("id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadPay(int32_t typ, const std::string& data, NetCallback callback) {
    VxForm form;
    PutShortBlock(form);
    form.AddField("content", data);
    form.AddField("type", typ);
    Post("upload/order/info", form, std::move(callback));
}

// ---- Box slots, festival boxes, wheels.

void HttpNetWork::GetBoxInfo(NetCallback callback) {
    auto request = Identity("chest/info");
    Post(request, std::move(callback));
}

void HttpNetWork::OpenFreeMasterBox(int32_t typ, NetCallback callback) {
    auto request = Identity("chest/receive");
    VxForm& form = request.form;
    form.AddField("type", typ);
    Post(request, std::move(callback));
}

void HttpNetWork::OpenMatchBox(int32_t position, NetCallback callback) {
    auto request = Identity("chest/unlock/reward");
    VxForm& form = request.form;
    form.AddField("position_id", position);
    Post(request, std::move(callback));
}

void HttpNetWork::UnlockBox(int32_t position, NetCallback callback) {
    auto request = Identity("chest/coolDown");
    VxForm& form = request.form;
    form.AddField("position", position);
    Post(request, std::move(callback));
}

void HttpNetWork::VideoCoolDown(const std::string& pos, const std::string& code, NetCallback callback) {
    auto request = Identity("chest/coolDown/video");
    VxForm& form = request.form;
    form.AddField("code", code);
    form.AddField("position", pos);
    Post(request, std::move(callback));
}

void HttpNetWork::QuikOpenBox(int32_t position, int32_t cash, const std::string& code, NetCallback callback) {
    // The server accepts a slot's code once; a retry before the slot window confirmed the opening must
    // resend the first one, or the opening would be charged twice.
    std::string& entry = GameData::GetInstance().boxCodeDic[position];
    if (entry.empty()) entry = code;
    auto request = Identity("chest/unlock/atOnce");
    VxForm& form = request.form;
    form.AddField("position", position);
    form.AddField("cash", cash);
    form.AddField("code", entry);
    Post(request, std::move(callback));
}

void HttpNetWork::QuickOpenBox(int32_t chest_id, int32_t cash, const std::string& code,
                               NetCallback callback) {
    auto request = Identity("box/unlock/atOnce");
    VxForm& form = request.form;
    form.AddField("cash", cash);
    form.AddField("chest_id", chest_id);
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::BuyFiveBox(int32_t id, NetCallback callback) {
    auto request = Identity("chest/batch/box");
    VxForm& form = request.form;
    form.AddField("id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::GetHalloweenBoxInfo(NetCallback callback) {
    auto request = Identity("halloween/chest/info");
    Post(request, std::move(callback));
}

void HttpNetWork::BuyHalloweenBox(int32_t id, NetCallback callback) {
    auto request = Identity("halloween/chest/purchase");
    VxForm& form = request.form;
    form.AddField("id", id);
    Post(request, std::move(callback));
}

void HttpNetWork::GetSpinInfo(NetCallback callback) {
    auto request = Identity("spin/info");
    Post(request, std::move(callback));
}

void HttpNetWork::SpinResult(int32_t typr, int32_t resource_id, const std::string& code,
                             NetCallback callback) {
    auto request = Identity("spin");
    VxForm& form = request.form;
    form.AddField("type", typr);
    form.AddField("resource_id", resource_id);
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadSpecialPop(NetCallback callback) {
    auto request = Identity("special/chest");
    Post(request, std::move(callback));
}

// ---- Mystery shop: three of these put their own field before the identity block.

void HttpNetWork::RequestMysteryInfo(NetCallback callback) {
    auto request = Identity("arcane/shop");
    Post(request, std::move(callback));
}

void HttpNetWork::RequestOpenMysteryBox(int32_t id, int32_t type, NetCallback callback) {
    engine::Log::Info("RequestOpenMysteryBox type---" + std::to_string(type));
    VxForm form;
    form.AddField("box_id", id);
    form.AddField("buy_way", type);
    PutUserId(form, "arcane/buyBox", true);
    Post("arcane/buyBox", form, std::move(callback));
}

void HttpNetWork::RequestRefreshMysteryCard(NetCallback callback) {
    auto request = Identity("arcane/refreshCard");
    Post(request, std::move(callback));
}

void HttpNetWork::RequestBuyMysteryCard(int32_t id, NetCallback callback) {
    VxForm form;
    form.AddField("index", id);
    PutUserId(form, "arcane/buyCard", true);
    Post("arcane/buyCard", form, std::move(callback));
}

void HttpNetWork::RequestGetMysteryReward(int32_t id, NetCallback callback) {
    VxForm form;
    form.AddField("bonus_id", id);
    PutUserId(form, "arcane/receiveBonus", true);
    Post("arcane/receiveBonus", form, std::move(callback));
}

// ---- Gifts, daily rewards, other rewards.

void HttpNetWork::GetDailyInfo(NetCallback callback) {
    auto request = Identity("reward/day/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetDailyReward(int32_t typ, NetCallback callback) {
    auto request = Identity("reward/day/receive");
    VxForm& form = request.form;
    form.AddField("type", typ);
    Post(request, std::move(callback));
}

void HttpNetWork::GetFreecoinInfo(NetCallback callback) {
    auto request = Identity("reward/freeCoin/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetFreecoin(int32_t t, int32_t coin, const std::string& code, NetCallback callback) {
    auto request = Identity("reward/freeCoin");
    VxForm& form = request.form;
    form.AddField("type", t);
    form.AddField("code", code);
    if (coin >= 1) form.AddField("video_coin", coin);
    Post(request, std::move(callback));
}

void HttpNetWork::GetStarInfo(int32_t t, NetCallback callback) {
    auto request = Identity("star/info");
    VxForm& form = request.form;
    form.AddField("type", t);
    Post(request, std::move(callback));
}

void HttpNetWork::GetStarReward(int32_t t, int32_t level, NetCallback callback) {
    auto request = Identity("star/receive");
    VxForm& form = request.form;
    form.AddField("type", t);
    form.AddField("level", level);
    Post(request, std::move(callback));
}

void HttpNetWork::GetRandomGiftInfo(NetCallback callback) {
    auto request = Identity("chest/dayActive/info");
    Post(request, std::move(callback));
}

void HttpNetWork::OpenRandomGift(int32_t typ, int32_t cash, int32_t item_id, const std::string& code,
                                 NetCallback callback) {
    auto request = Identity("reward/random/receive");
    VxForm& form = request.form;
    form.AddField("code", code);
    form.AddField("type", typ);
    form.AddField("item_id", item_id);
    form.AddField("cost_cash", cash);
    Post(request, std::move(callback));
}

void HttpNetWork::OpenVideoBox(int32_t itemid, NetCallback callback) {
    auto request = Identity("reward/videoBox/receive");
    VxForm& form = request.form;
    form.AddField("item_id", itemid);
    Post(request, std::move(callback));
}

void HttpNetWork::PvpOverVideo(const std::string& code, int32_t coin, NetCallback callback) {
    auto request = Identity("reward/match/freeCoin");
    VxForm& form = request.form;
    form.AddField("code", code);
    form.AddField("video_coin", coin);
    Post(request, std::move(callback));
}

void HttpNetWork::SingleVideo(const std::string& code, NetCallback callback) {
    auto request = Identity("reward/match/freeCoin");
    VxForm& form = request.form;
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::ShareReward(const std::string& code, NetCallback callback) {
    auto request = Identity("reward/deeplink");
    VxForm& form = request.form;
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::GetLuckyRewardInfo(int32_t typ, int32_t match_id, NetCallback callback) {
    auto request = Identity("reward/get_luck_reward_info");
    VxForm& form = request.form;
    form.AddField("type", typ);
    form.AddField("match_id", match_id);
    Post(request, std::move(callback));
}

void HttpNetWork::GetLuckyReward(const std::string& code, int32_t typ, int32_t match_id,
                                 NetCallback callback) {
    auto request = Identity("reward/receive_luck_reward");
    VxForm& form = request.form;
    form.AddField("code", code);
    form.AddField("type", typ);
    form.AddField("match_id", match_id);
    Post(request, std::move(callback));
}

void HttpNetWork::RequestReturnReward(const std::string& code, NetCallback callback) {
    auto request = Identity("onesignal/getreward");
    VxForm& form = request.form;
    form.AddField("code", code);
    form.AddField("reward_key", SDKManager::oneSignalinfo);
    Post(request, std::move(callback));
}

void HttpNetWork::RequestCDKeyReward(const std::string& code, NetCallback callback) {
    auto request = Identity("kesta/cdk/reward");
    VxForm& form = request.form;
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::RequestRateReward(const std::string& code, NetCallback callback) {
    auto request = Identity("kesta/star/reward");
    VxForm& form = request.form;
    form.AddField("code", code);
    Post(request, std::move(callback));
}

void HttpNetWork::GetInboxInfo(NetCallback callback) {
    auto request = Identity("reward/inbox/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetInboxReward(int32_t id, NetCallback callback) {
    auto request = Identity("reward/inbox/receive");
    VxForm& form = request.form;
    form.AddField("id", id);
    Post(request, std::move(callback));
}

// ---- Mail.

void HttpNetWork::GetEmailListInfo(NetCallback callback) {
    VxForm form;
    form.AddField("language", CurrentLanguage());
    PutUserId(form, "email/info", true);
    Post("email/info", form, std::move(callback));
}

void HttpNetWork::ReadEmail(const std::string& list, NetCallback callback) {
    auto request = Identity("email/read");
    VxForm& form = request.form;
    form.AddField("read_list", list);
    Post(request, std::move(callback));
}

void HttpNetWork::DeleteEmail(const std::string& list, NetCallback callback) {
    auto request = Identity("email/delete");
    VxForm& form = request.form;
    form.AddField("delete_list", list);
    Post(request, std::move(callback));
}

void HttpNetWork::GetEmailReward(const std::string& list, NetCallback callback) {
    auto request = Identity("email/receive");
    VxForm& form = request.form;
    form.AddField("receive_list", list);
    Post(request, std::move(callback));
}

// ---- Career levels.

void HttpNetWork::GetLevelInfo(int32_t t, NetCallback callback) {
    auto request = Identity("checkpoint/info");
    VxForm& form = request.form;
    form.AddField("type", t);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadLevelInfo(int32_t t, const std::string& data, NetCallback callback) {
    auto request = Identity("checkpoint/upload");
    VxForm& form = request.form;
    form.AddField("type", t);
    form.AddField("data", data);
    Post(request, std::move(callback));
}

void HttpNetWork::SendSingleFinishRes(const SingleFinishNetData& level) {
    if (!isLogin) return;
    auto request = Identity("checkpoint/finished");
    VxForm& form = request.form;
    form.AddField("passedStar", level.passedStar);
    form.AddField("passedLevel", level.passedLevel);
    form.AddIntList("mission", level.mission);
    engine::Log::Info("SendSingleFinishRes------" + LogMask::RequestBody(form.ReadyToSend()));
    Post(request, NetCallback());
}

void HttpNetWork::UploadFail(NetCallback callback) {
    auto request = Identity("checkpoint/upload/fail");
    Post(request, std::move(callback));
}

// ---- Matches, challenges, the Wi-Fi result.

void HttpNetWork::EntryInfo(NetCallback callback) {
    auto request = Identity("match/info");
    Post(request, std::move(callback));
}

void HttpNetWork::GetMatchResult(int32_t field, bool isfree, NetCallback callback) {
    auto request = Identity("battle/match");
    VxForm& form = request.form;
    form.AddField("field", field);
    form.AddField("is_free", isfree);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadPvpOneRoundResult(const nlohmann::json& s, NetCallback callback) {
    auto request = Identity("battle/upload");
    VxForm& form = request.form;
    form.AddJson("data", s);
    Post(request, std::move(callback));
}

void HttpNetWork::UploadPvpResult(const std::string& code, int32_t match_id, bool win, int32_t round,
                                  const nlohmann::json& record, bool isPvpGame, NetCallback callback) {
    const char* path =
        isPvpGame && UserData::GetInstance().asymmetric ? "asymmetric/settle" : "battle/result/upload";
    auto request = Identity(path);
    VxForm& form = request.form;
    form.AddField("round", round);
    form.AddField("match_id", match_id);
    form.AddField("result", win ? "true" : "false");
    form.AddField("code", code);
    form.AddJson("record", record);
    Post(request, std::move(callback));
}

void HttpNetWork::RequestAsymmetricMatchInfo(NetCallback callback) {
    auto request = Identity("asymmetric/info");
    Post(request, std::move(callback));
}

void HttpNetWork::RequestAsymmetricBoxInfo(NetCallback callback) {
    auto request = Identity("asymmetric/chest_config");
    Post(request, std::move(callback));
}

void HttpNetWork::GetAsymmetricMatchResult(int32_t field, NetCallback callback) {
    auto request = Identity("asymmetric/match");
    VxForm& form = request.form;
    form.AddField("field", field);
    Post(request, std::move(callback));
}

void HttpNetWork::RequestChallengeCareer(NetCallback callback) {
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_id", user.user_id);
    form.AddField("version", VersionName());
    form.AddField("connection_id", user.connection_id);
    Post("challenge/career", form, std::move(callback));
}

void HttpNetWork::RequestChallengeResult(const std::string& code, NetCallback callback) {
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_id", user.user_id);
    form.AddField("connection_id", user.connection_id);
    form.AddField("version", VersionName());
    form.AddField("challenge_id", code);
    Post("challenge/info", form, std::move(callback));
}

void HttpNetWork::UploadShareData(const std::string& data, NetCallback callback) {
    VxForm form;
    PutShortBlock(form);
    form.AddField("data", data);
    Post("upload/challenge/info", form, std::move(callback));
}

void HttpNetWork::UploadChallengeResult(const std::string& challengeId, const std::string& data,
                                        NetCallback callback) {
    VxForm form;
    PutShortBlock(form);
    form.AddField("challenge_id", challengeId);
    form.AddField("data", data);
    Post("upload/challenge/result", form, std::move(callback));
}

void HttpNetWork::UploadWifiPvpResult(const std::string& winner, const std::string& loser, int64_t bet,
                                      NetCallback callback) {
    VerifyCodeCache* cache = VerifyCodeCache::GetInstance();
    std::string code;
    if (cache) code = cache->CodeForUpload();
    VxForm form;
    PutShortBlock(form);
    form.AddField("winner_id", winner);
    form.AddField("lose_id", loser);
    form.AddField("bet", bet);
    form.AddField("code", code);
    Post("upload/wifpvp/coin", form, std::move(callback));
}

// ---- Rankings.

void HttpNetWork::GetRankInfo(int32_t typ, NetCallback callback) {
    auto request = Identity("rank/info");
    VxForm& form = request.form;
    form.AddField("type", typ);
    Post(request, std::move(callback));
}

void HttpNetWork::GetLadderInfo(const std::string& typ, NetCallback callback) {
    auto request = Identity("ladder/rank");
    VxForm& form = request.form;
    form.AddField("type", typ);
    Post(request, std::move(callback));
}

void HttpNetWork::ReceiveLadderReward(int32_t id, NetCallback callback) {
    auto request = Identity("ladder/receive");
    VxForm& form = request.form;
    form.AddField("rank_reward_id", id);
    Post(request, std::move(callback));
}

// ---- Hunting.

void HttpNetWork::RequestHuntingInfo(NetCallback callback) {
    auto request = Identity("hunting/info");
    Post(request, std::move(callback));
}

void HttpNetWork::RequestHuntingMatchInfo(int32_t id, bool isFree, const std::string& code,
                                          NetCallback callback) {
    VxForm form;
    form.AddField("match_id", id);
    form.AddField("is_free", isFree);
    form.AddField("code", code);
    PutUserId(form, "hunting/match", true);
    Post("hunting/match", form, std::move(callback));
}

void HttpNetWork::UploadHuntingResult(const std::string& code, int32_t match_id, int32_t myScore,
                                      int32_t AIScore, const HuntingResultNetData& hunt,
                                      NetCallback callback) {
    auto request = Identity("hunting/settle");
    VxForm& form = request.form;
    form.AddField("match_id", match_id);
    form.AddField("my_score", myScore);
    form.AddField("ai_score", AIScore);
    form.AddField("code", code);
    form.AddIntList("score_list", hunt.scoreList);
    form.AddFloatList("distance_list", hunt.distanceList);
    form.AddField("miss_times", hunt.shootIndex - static_cast<int32_t>(hunt.scoreList.size()));
    Post(request, std::move(callback));
}

void HttpNetWork::UploadHuntingShoot(int32_t match_id, int32_t score, int32_t animalID, int32_t damage,
                                     bool killed, float distance, int32_t index, NetCallback callback) {
    auto request = Identity("hunting/upload");
    VxForm& form = request.form;
    form.AddField("match_id", match_id);
    form.AddField("score", score);
    form.AddField("animal", animalID);
    form.AddField("damage", damage);
    form.AddField("killed", killed);
    form.AddField(
        "distance",
        engine::NumberFormat::FormatValue(distance, "G", engine::Culture::Default()).value_or("null"));
    form.AddField("index", index);
    Post(request, std::move(callback));
}

// ---- Ads and cross-promotion.

void HttpNetWork::SendAdsUpload(const std::string& type, const std::string& channel,
                                const std::string& details, const std::string& times,
                                const std::string& seconds) {
    engine::Log::Info("SendAdsUpload------------type:" + type + " channel:" + channel +
                      " details:" + details + " times:" + times + " seconds:" + seconds);
    auto request = Identity("ads/upload");
    VxForm& form = request.form;
    form.AddField("type", type);
    if (!channel.empty()) form.AddField("ad_channel", channel);
    if (!details.empty()) form.AddField("details", details);
    if (!times.empty()) form.AddField("times", times);
    if (!seconds.empty()) form.AddField("seconds", seconds);
    Post(request, NetCallback());
}

void HttpNetWork::AdLimit(int32_t loseCount, NetCallback callback) {
    auto request = Identity("user/adlimit");
    VxForm& form = request.form;
    form.AddField("watch_times", loseCount);
    Post(request, std::move(callback));
}

void HttpNetWork::GetAdCoinInfo(NetCallback callback) {
    VxForm form;
    form.AddField("device_info", DeviceInfo());
    Post("reward/watch_video_config", form, std::move(callback));
}

void HttpNetWork::RequestInterstitialConfig(NetCallback callback) {
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_name", user.facebook_name);
    form.AddField("version", VersionName());
    form.AddField("channel", kChannel);
    form.AddField("package", kPackage);
    form.AddField("branch", BranchName());
    form.AddField("device_info", DeviceInfo());
    form.AddField("ip_address", IPManager::GetIP());
    form.AddField("timezone", SDKManager::GetTimeZoneOffset());
    form.AddField("sex", user.Sex);
    form.AddField("age", user.Age);
    form.AddField("email", user.Email);
    Post("screen/config", form, std::move(callback));
}

void HttpNetWork::RequestCrossPromotion(NetCallback callback) {
    auto request = Identity("spread");
    Post(request, std::move(callback));
}

}  // namespace game
