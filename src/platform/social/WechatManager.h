#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/social/WechatData.h"
#include "src/platform/social/WechatResp.h"
#include "src/shell/scenes/BaseAllSceneSingleton.h"

namespace game {

// The WeChat account login: the authorization code from the native WeChat layer (its answers come by name to
// this object, "WechatManager": "WechatLoginSuccess", "WechatLoginFail"), the OAuth tokens and open id from
// the WeChat web API, the player's nickname and head picture, and the record of it all in "wechat.txt"
// (scrambled, its tokens sealed by WechatTokenStore). The feature is switched off: IsSupportWechat answers
// false and Login starts nothing; the login window drives the rest through the bus. Web requests retry
// transport failures only, kRetryDelaySeconds apart, at most retryLimit + 1 tries; the head download retries
// every kHeadRetrySeconds without limit. Application id, secret, API host and token key come from
// "config/wechat". Main thread only; requests and the head download belong to the manager object.
class WechatManager : public BaseAllSceneSingleton<WechatManager> {
public:
    static constexpr const char* kRecordPath = "/wechat.txt";
    static constexpr const char* kConfigPath = "config/wechat";
    static constexpr const char* kAccessTokenPath = "/sns/oauth2/access_token";
    static constexpr const char* kRefreshTokenPath = "/sns/oauth2/refresh_token";
    static constexpr const char* kUserInfoPath = "/sns/userinfo";
    static constexpr int kRequestTimeoutSeconds = 10;
    static constexpr int kHeadTimeoutSeconds = 30;
    static constexpr float kRetryDelaySeconds = 0.5f;  // real time
    static constexpr float kHeadRetrySeconds = 1;      // real time
    static constexpr int kTransportErrorCode = 500;

    void Awake() override;
    void OnDestroy() override;

    static bool IsSupportWechat() { return CppBridge::IsSupportWechat(); }
    bool IsLoggedIn() const { return loggedIn_; }
    bool HasAccessTokenGot() const { return !MyWechatData.access_token.empty(); }
    bool HasUserInfoGot() const { return !MyWechatData.openid.empty() && !MyWechatData.nickname.empty(); }
    void Login() {}  // the switch is off: no WeChat login starts
    // The iOS bridge's WeChat share, then the share milestone.
    static void Share(const std::string& url, const std::string& title, const std::string& desc);

    // Native answers.
    void WechatLoginSuccess(const std::string& code);
    void WechatLoginFail(const std::string& err);

    // One web request each; the outcome goes out on the bus.
    void GetAccessToken();
    void RefreshAccessToken();
    void GetUserInfo();
    void ResetRetryCount() { retryCount = 0; }

    // Empties the record (logged out) and writes it.
    void ResetData();
    // False, logged, when the record cannot be sealed, scrambled or written; the file is then unchanged.
    bool Write2Disk();

    // Fetches the record's head address as a picture, retried every kHeadRetrySeconds until it arrives; a
    // download under way is replaced.
    void DownloadHead();
    // The saved head picture of the record into the player record's heads; a missing file clears the path.
    void LoadHeadFromLocal();
    bool IsDownloadingHead() const { return headDownload_.IsRunning(); }

    // The answer's head address as the record keeps it: up to and including its last "/", on https, then
    // "132". Empty, logged, for an address that is neither http nor https.
    static std::string HeadAddress(const std::string& answered);
    // The data-folder path the head of `openid` is saved to; empty when the id is unfit for a file name.
    static std::string HeadPath(const std::string& openid);

    int retryLimit = 2;
    int retryCount = 0;
    std::string WechatCode;
    std::string WechatErr;
    WechatData MyWechatData;

private:
    using RespCallback = std::function<void(const WechatResp&)>;

    void ReadRecord();
    void RequestWechatAPI(const std::string& path, const engine::Url::Fields& query, RespCallback callback);
    void OnTokenAnswer(const WechatResp& resp, bool refresh);
    void OnUserInfoAnswer(const WechatResp& resp);
    // Counts a transport failure; true when the request is sent again later.
    bool RetryTransport(void (WechatManager::*request)());
    engine::Routine RetryLater(void (WechatManager::*request)());
    engine::Routine DownloadHeadRoutine();
    void StopHeadDownload();
    void StoreHead(const std::string& picture);
    static void Send(const char* message);

    bool loggedIn_ = false;
    bool registered_ = false;
    std::vector<engine::HttpClient::Id> requests_;  // web requests under way
    engine::HttpClient::Id headRequest_ = 0;
    engine::RoutineHandle headDownload_;
};

}  // namespace game
