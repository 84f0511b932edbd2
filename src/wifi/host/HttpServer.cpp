/*
 * Links the message bus and the frame loop to the one MyHttpServer. Bus messages start it, stop it
 * or settle the match directly, while a settlement asked for on a request thread arrives as the
 * flag checkUploadState, which Update polls on the main thread. Starting and stopping both lower
 * the flag, so a request left from one match is not carried into the next.
 */
#include "src/wifi/host/HttpServer.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/wifi/WifiConfig.h"
#include "src/wifi/host/MyHttpServer.h"

namespace game {

namespace {
// The flag is static and outlives any one component, so a reset has to lower it separately.
const bool kHttpServerRegistered = [] {
    GameSingletons::OnReset([] { HttpServer::checkUploadState = false; });
    return true;
}();
}  // namespace

void HttpServer::Awake() {
    (void)kHttpServerRegistered;
    // registered_ pairs Awake with OnDestroy: handlers are added once and removed only if they
    // were added.
    if (registered_) return;
    registered_ = true;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_StartServer, funmsg::Bind(this, &HttpServer::OnStartServer));
    bus.Register(MessageDefine::Msg_StopServer, funmsg::Bind(this, &HttpServer::OnStopServer));
    bus.Register(MessageDefine::Msg_UploadWifiResult, funmsg::Bind(this, &HttpServer::UploadWifiResult));
}

void HttpServer::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::Msg_StartServer, funmsg::Bind(this, &HttpServer::OnStartServer));
    bus.Remove(MessageDefine::Msg_StopServer, funmsg::Bind(this, &HttpServer::OnStopServer));
    bus.Remove(MessageDefine::Msg_UploadWifiResult, funmsg::Bind(this, &HttpServer::UploadWifiResult));
}

void HttpServer::Start() { server = &MyHttpServer::Instance(); }

void HttpServer::Update() {
    // Time counts only while the flag is up, so the wait runs from the raising of the flag, less
    // any remainder.
    if (!checkUploadState) return;
    count += engine::Time::UnscaledDeltaTime();
    if (count < kCheckSeconds) return;
    // With count at 0.99, a frame of 0.03 gives 1.02: the check runs and 0.02 stays for the next
    // wait.
    count -= kCheckSeconds;
    engine::Log::Info("Upload WIFI Result!!!!!!!!!");
    // Cleared here as well as by the settlement, so a rule set that raises it once settles once.
    checkUploadState = false;
    if (server) server->UploadWifiResult();
}

// The server serves only the address the room is announced under: the host part of HttpNetWork::localIP,
// which room discovery sets; before it has, the configured own address.
void HttpServer::OnStartServer(const funmsg::Payload&) {
    checkUploadState = false;
    const WifiConfig config = WifiConfig::Load();
    // An address already found wins over the configured one. It is stored as a full http URL
    // because it is parsed as one just below.
    if (HttpNetWork::localIP.empty() && !config.ownAddress.empty()) {
        HttpNetWork::localIP = "http://" + config.ownAddress + ":" + std::to_string(config.hostPort);
    }
    std::string error;
    const std::optional<engine::Url> local = engine::Url::Parse(HttpNetWork::localIP, &error);
    if (!local) {
        engine::Log::Error("HttpServer: no own address to serve on (\"" + HttpNetWork::localIP +
                           "\": " + error + "); the server stays stopped");
        return;
    }
    // Only the host part comes from the URL; the port is the configured one. Setup logs its own
    // failure.
    MyHttpServer::Instance().Setup(local->host, config.hostPort);
}

void HttpServer::OnStopServer(const funmsg::Payload&) {
    engine::Log::Info("Stop server!!!!!!!!!!!!!");
    checkUploadState = false;
    MyHttpServer::Instance().Stop();
}

// Settles at once, without the timed wait in Update.
void HttpServer::UploadWifiResult(const funmsg::Payload&) { MyHttpServer::Instance().UploadWifiResult(); }

}  // namespace game
