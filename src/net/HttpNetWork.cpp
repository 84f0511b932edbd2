#include "src/net/HttpNetWork.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "src/data/AppChannel.h"
#include "src/data/GameData.h"
#include "src/data/IPManager.h"
#include "src/data/UserData.h"
#include "src/net/LogMask.h"
#include "src/net/NetReplyReader.h"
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

}  // namespace game
