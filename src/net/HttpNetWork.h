#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "src/net/NetCallback.h"
#include "src/shell/BaseAllSceneSingleton.h"

namespace game {

class VxForm;
class WebRequest;

// The game server client. Every request takes one road: an encoded POST with a time-out, and on the main
// thread in a later frame one NetResponse for the caller (or the disconnect message). It never retries and
// never shows a window. Lives for the whole run; main thread.
class HttpNetWork : public BaseAllSceneSingleton<HttpNetWork> {
public:
    static constexpr int kTimeoutSeconds = 15;  // every server request
    static constexpr const char* kChannel = "Android";
    static constexpr const char* kPackage = "varnholt.verararo.free.game.android";

    // Written elsewhere (login, disconnect, ping, verification codes, Wi-Fi lobby); read here.
    static inline bool isLogin = false;
    static inline bool isConnect = true;
    static inline std::string vertificationCode;
    static inline std::string localIP;
    // The push ids have gone out once; from then on they are sent as "null".
    static inline bool signalSended = false;
    static inline bool adidSended = false;
    static inline bool idfaSended = false;
    static inline bool gpsadidSended = false;

    // Server result code to the localisation term shown to the player.
    std::map<std::string, std::string> errCode;

    HttpNetWork();
    void OnDestroy() override;

    // The server base address followed by `path` ("chest/info").
    static std::string ServerAddress(const std::string& path);

    // Appends the identity block. `url` only names the request in the report of a missing player id;
    // `sendId` puts "user_id" first.
    void PutUserId(VxForm& form, const std::string& url, bool sendId);
    // "signal_id" and "signal_token" under the once-only rule (also used by the login request).
    static void PutSignal(VxForm& form);

    // Starts one request and returns at once. The callback may be empty (sent without a callback).
    void SendRequest(const std::string& url, VxForm& form, NetCallback callback,
                     int timeoutSeconds = kTimeoutSeconds);
    // Abandons every pending request: no callback and no bus message follows for any of them. The
    // transfers end on their own. The next request clears the stop.
    void StopAllRequest();

    bool Stopped() const { return stop_; }
    size_t PendingCount() const { return pending_.size(); }

    // Back to the first state of the class-wide flags (test reset).
    static void ResetStatics();

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        NetCallback callback;
    };

    void Complete(uint64_t id);
    void Answer(WebRequest& request, const NetCallback& callback);

    bool stop_ = false;
    std::map<uint64_t, Pending> pending_;
    uint64_t nextId_ = 1;
};

}  // namespace game
