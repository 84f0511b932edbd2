#include "src/platform/social/WechatManager.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/JsonText.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/store/StringEncrypt.h"
#include "src/platform/social/WechatTokenStore.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

namespace {

constexpr char kRecordWhat[] = "WeChat record";
constexpr char kAccessMember[] = "access_token";
constexpr char kRefreshMember[] = "refresh_token";

// A text member of "config/wechat"; empty, logged once, when the file or the member is missing.
std::string Config(const char* member) {
    std::string error;
    std::optional<nlohmann::json> config =
        engine::Resources::LoadJsonObject(WechatManager::kConfigPath, error);
    if (config) {
        auto it = config->find(member);
        if (it != config->end() && it->is_string()) return it->get<std::string>();
        error = std::string("no text member \"") + member + "\"";
    }
    engine::Log::WarningOnce(std::string("WeChat: ") + error + " in resources/" + WechatManager::kConfigPath +
                             ".json");
    return "";
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char want, char got) {
               return std::tolower(static_cast<unsigned char>(got)) == want;
           });
}

}  // namespace

void WechatManager::Awake() {
    if (!Register()) return;
    BindOperation("WechatLoginSuccess", [this](const std::string& code) { WechatLoginSuccess(code); });
    BindOperation("WechatLoginFail", [this](const std::string& err) { WechatLoginFail(err); });
    registered_ = true;
    ReadRecord();
}

void WechatManager::OnDestroy() {
    if (!registered_) return;
    for (engine::HttpClient::Id id : requests_) engine::HttpClient::Instance().Abort(id);
    requests_.clear();
    if (headRequest_ != 0) engine::HttpClient::Instance().Abort(headRequest_);
    headRequest_ = 0;
}

void WechatManager::ReadRecord() {
    MyWechatData = WechatData();
    std::optional<std::string> text = RecordFile::ReadText(kRecordPath);
    if (!text) {
        if (RecordFile::Exists(kRecordPath))
            RecordFile::Damage(kRecordPath, kRecordWhat, "the file cannot be read");
        engine::Log::Info("WeChat: no stored login");
        return;
    }
    std::optional<std::string> plain = StringEncrypt::GetDecryptString(*text, "");
    if (!plain) {
        RecordFile::Damage(kRecordPath, kRecordWhat, "the file does not unscramble");
        return;
    }
    std::string error;
    std::optional<WechatData> read =
        JsonMapper::ReadObject<WechatData>(*plain, JsonMapper::Mode::Plain, error);
    if (!read) {
        RecordFile::Damage(kRecordPath, kRecordWhat, error);
        return;
    }
    std::optional<std::string> access = WechatTokenStore::Open(read->access_token, kAccessMember);
    std::optional<std::string> refresh = WechatTokenStore::Open(read->refresh_token, kRefreshMember);
    if (!access || !refresh) {
        // Both or neither: a refresh token without its access token, or the reverse, is no usable login.
        engine::Log::Error("WeChat: the stored tokens were refused; the player logs in to WeChat again");
        access = std::string();
        refresh = std::string();
    }
    read->access_token = std::move(*access);
    read->refresh_token = std::move(*refresh);
    MyWechatData = std::move(*read);
    loggedIn_ = !MyWechatData.access_token.empty();
    if (!MyWechatData.nickname.empty()) UserData::GetInstance().facebook_name = MyWechatData.nickname;
    engine::Log::Info(std::string("WeChat: stored login read (") + (loggedIn_ ? "with" : "without") +
                      " an access token)");
}

bool WechatManager::Write2Disk() {
    std::optional<std::string> access = WechatTokenStore::Seal(MyWechatData.access_token, kAccessMember);
    std::optional<std::string> refresh = WechatTokenStore::Seal(MyWechatData.refresh_token, kRefreshMember);
    if (!access || !refresh) {
        engine::Log::Error("WeChat: the record was not written: its tokens cannot be sealed");
        return false;
    }
    nlohmann::ordered_json doc;
    doc["code"] = MyWechatData.code;
    doc[kAccessMember] = *access;
    doc[kRefreshMember] = *refresh;
    doc["openid"] = MyWechatData.openid;
    doc["nickname"] = MyWechatData.nickname;
    doc["headimgurl"] = MyWechatData.headimgurl;
    doc["headimgpath"] = MyWechatData.headimgpath;
    std::optional<std::string> scrambled =
        StringEncrypt::GetEncryptString(engine::JsonText::Dump(doc, "the WeChat record"), "");
    if (!scrambled) {
        engine::Log::Error("WeChat: the record was not written: it cannot be scrambled");
        return false;
    }
    return RecordFile::Write(kRecordPath, *scrambled, kRecordWhat);
}

void WechatManager::ResetData() {
    StopHeadDownload();
    MyWechatData = WechatData();
    loggedIn_ = false;
    Write2Disk();
}

void WechatManager::Share(const std::string& url, const std::string& title, const std::string& desc) {
    CppBridge::ShareWechat(url, title, desc);
    UserData::GetInstance().RecordFirebase(8);
}

void WechatManager::Send(const char* message) { UnsafeMsgCenter::Instance().RunListener(message); }

void WechatManager::WechatLoginSuccess(const std::string& code) {
    engine::Log::Info("WeChat: login code received");
    WechatCode = code;
    loggedIn_ = true;
    MyWechatData = WechatData();
    MyWechatData.code = code;
    Write2Disk();
    Send(MessageDefine::Msg_WechatLogInSuccess);
}

void WechatManager::WechatLoginFail(const std::string& err) {
    engine::Log::Warning("WeChat: login failed: " + err);
    WechatErr = err;
    loggedIn_ = false;
    MyWechatData = WechatData();
    Write2Disk();
    Send(MessageDefine::Msg_WechatLogInFail);
}

void WechatManager::RequestWechatAPI(const std::string& path, const engine::Url::Fields& query,
                                     RespCallback callback) {
    const std::string url = Config("apiHost") + path + "?" + engine::Url::EncodeForm(query);
    auto id = std::make_shared<engine::HttpClient::Id>(0);
    engine::Handle<WechatManager> self(this);
    *id = engine::HttpClient::Instance().Get(
        url, kRequestTimeoutSeconds,
        [self, id, callback = std::move(callback)](const engine::HttpResult& result) {
            WechatManager* live = self.Get();
            if (!live) return;
            std::erase(live->requests_, *id);
            WechatResp resp;
            if (result.transportError) {
                resp.errcode = kTransportErrorCode;
            } else {
                resp.errcode = result.status;
                if (result.status == 200) resp.content = result.body;
            }
            if (resp.errcode != 200) {
                resp.errmsg = engine::LocalizationTable::Instance().Translate("Connection error");
                engine::Log::Warning(
                    "WeChat: web request failed (" +
                    (result.transportError ? result.error : "HTTP " + std::to_string(result.status)) + ")");
            }
            callback(resp);
        });
    // A failure found at once still answers in a later frame, so the id is known before its callback runs.
    requests_.push_back(*id);
}

void WechatManager::GetAccessToken() {
    RequestWechatAPI(kAccessTokenPath,
                     {{"appid", Config("appId")},
                      {"secret", Config("appSecret")},
                      {"code", WechatCode},
                      {"grant_type", "authorization_code"}},
                     [this](const WechatResp& resp) { OnTokenAnswer(resp, false); });
}

void WechatManager::RefreshAccessToken() {
    RequestWechatAPI(kRefreshTokenPath,
                     {{"appid", Config("appId")},
                      {"grant_type", "refresh_token"},
                      {"refresh_token", MyWechatData.refresh_token}},
                     [this](const WechatResp& resp) { OnTokenAnswer(resp, true); });
}

void WechatManager::GetUserInfo() {
    RequestWechatAPI(kUserInfoPath,
                     {{"access_token", MyWechatData.access_token}, {"openid", MyWechatData.openid}},
                     [this](const WechatResp& resp) { OnUserInfoAnswer(resp); });
}

bool WechatManager::RetryTransport(void (WechatManager::*request)()) {
    ++retryCount;
    if (retryCount <= retryLimit) {
        StartRoutine(RetryLater(request));
        return true;
    }
    retryCount = 0;
    return false;
}

engine::Routine WechatManager::RetryLater(void (WechatManager::*request)()) {
    const engine::WaitRealSeconds delay{kRetryDelaySeconds};
    co_await delay;
    (this->*request)();
}

void WechatManager::OnTokenAnswer(const WechatResp& resp, bool refresh) {
    const char* failure =
        refresh ? MessageDefine::Msg_WechatRefreshTokenFail : MessageDefine::Msg_WechatGetTokenFail;
    if (resp.errcode != 200) {
        if (!RetryTransport(refresh ? &WechatManager::RefreshAccessToken : &WechatManager::GetAccessToken))
            Send(failure);
        return;
    }
    std::string error;
    std::optional<AccessTokenResp> answer =
        JsonMapper::ReadObject<AccessTokenResp>(resp.content, JsonMapper::Mode::Plain, error);
    if (!answer || answer->errcode != 0) {
        if (answer) {
            engine::Log::Error("WeChat: token answer error " + std::to_string(answer->errcode) + ": " +
                               answer->errmsg);
        } else {
            engine::Log::Error("WeChat: token answer refused: " + error);
        }
        retryCount = 0;
        loggedIn_ = false;
        Send(failure);
        return;
    }
    MyWechatData.access_token = answer->access_token;
    MyWechatData.refresh_token = answer->refresh_token;
    MyWechatData.openid = answer->openid;
    UserData::GetInstance().facebook_id = answer->openid;
    Write2Disk();
    retryCount = 0;
    Send(MessageDefine::Msg_WechatGetTokenSuccess);
}

void WechatManager::OnUserInfoAnswer(const WechatResp& resp) {
    if (resp.errcode != 200) {
        if (!RetryTransport(&WechatManager::GetUserInfo)) Send(MessageDefine::Msg_WechatGetUserFail);
        return;
    }
    std::string error;
    std::optional<UserInfoResp> answer =
        JsonMapper::ReadObject<UserInfoResp>(resp.content, JsonMapper::Mode::Plain, error);
    if (!answer || answer->errcode != 0) {
        if (answer) {
            engine::Log::Error("WeChat: user info answer error " + std::to_string(answer->errcode) + ": " +
                               answer->errmsg);
        } else {
            engine::Log::Error("WeChat: user info answer refused: " + error);
        }
        retryCount = 0;
        UserData::GetInstance().facebook_id.clear();
        Send(MessageDefine::Msg_WechatGetUserFail);
        return;
    }
    UserData& user = UserData::GetInstance();
    MyWechatData.nickname = answer->nickname;
    user.facebook_name = answer->nickname;
    MyWechatData.openid = answer->openid;
    user.facebook_id = answer->openid;
    MyWechatData.headimgurl = answer->headimgurl.empty() ? "" : HeadAddress(answer->headimgurl);
    if (MyWechatData.headimgurl.empty()) {
        MyWechatData.headimgpath.clear();
    } else {
        DownloadHead();
    }
    Write2Disk();
    retryCount = 0;
    Send(MessageDefine::Msg_WechatGetUserSuccess);
}

std::string WechatManager::HeadAddress(const std::string& answered) {
    std::string address;
    if (StartsWith(answered, "https://")) {
        address = "https://" + answered.substr(8);
    } else if (StartsWith(answered, "http://")) {
        address = "https://" + answered.substr(7);
    } else {
        engine::Log::Error("WeChat: head address refused (not http or https): " + answered);
        return "";
    }
    const size_t slash = address.rfind('/');
    return address.substr(0, slash + 1) + "132";
}

std::string WechatManager::HeadPath(const std::string& openid) {
    const bool fit =
        !openid.empty() && openid.size() <= 128 && std::all_of(openid.begin(), openid.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
    return fit ? "/wechat_" + openid + ".png" : "";
}

void WechatManager::DownloadHead() {
    StopHeadDownload();
    headDownload_ = StartRoutine(DownloadHeadRoutine());
}

void WechatManager::StopHeadDownload() {
    if (headDownload_.Valid()) StopRoutine(headDownload_);
    headDownload_ = engine::RoutineHandle();
    if (headRequest_ != 0) engine::HttpClient::Instance().Abort(headRequest_);
    headRequest_ = 0;
}

engine::Routine WechatManager::DownloadHeadRoutine() {
    while (!MyWechatData.headimgurl.empty()) {
        auto result = std::make_shared<std::optional<engine::HttpResult>>();
        headRequest_ = engine::HttpClient::Instance().Get(
            MyWechatData.headimgurl, kHeadTimeoutSeconds,
            [result](const engine::HttpResult& answer) { *result = answer; });
        auto arrived = [result] { return result->has_value(); };
        engine::WaitUntil wait(arrived);
        co_await wait;
        headRequest_ = 0;
        const engine::HttpResult& answer = **result;
        if (!answer.transportError && answer.status == 200) {
            StoreHead(answer.body);
            co_return;
        }
        engine::Log::Warning(
            "WeChat: head download failed (" +
            (answer.transportError ? answer.error : "HTTP " + std::to_string(answer.status)) +
            "); trying again in 1 s");
        const engine::WaitRealSeconds delay{kHeadRetrySeconds};
        co_await delay;
    }
}

void WechatManager::StoreHead(const std::string& picture) {
    const std::string openid = MyWechatData.openid;
    UserData::GetInstance().heads[openid] = std::make_shared<const std::string>(picture);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HeadDownloaded, openid);
    // The bytes are kept as they came; decoding and re-encoding pictures is the platform's.
    const std::string path = HeadPath(openid);
    if (path.empty()) {
        engine::Log::Error("WeChat: the head picture was not saved: the open id is unfit for a file name");
        MyWechatData.headimgpath.clear();
    } else if (engine::FileStore::WriteAtomic(path, picture)) {
        MyWechatData.headimgpath = path;
    } else {
        engine::Log::Error("WeChat: the head picture could not be saved to " + path);
        MyWechatData.headimgpath.clear();
    }
    Write2Disk();
}

void WechatManager::LoadHeadFromLocal() {
    const std::string& path = MyWechatData.headimgpath;
    if (path.empty()) return;
    std::optional<std::string> picture = engine::FileStore::ReadText(path);
    if (!picture) {
        engine::Log::Warning("WeChat: the saved head picture is gone: " + path);
        MyWechatData.headimgpath.clear();
        return;
    }
    UserData::GetInstance().heads[MyWechatData.openid] =
        std::make_shared<const std::string>(std::move(*picture));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HeadDownloaded, MyWechatData.openid);
}

}  // namespace game
