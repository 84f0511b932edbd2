/*
 * Runs a game server inside the test process and points the game's client code at it. Start checks
 * the body codec's key and loads the data before it creates the server, then publishes the
 * resulting address through an environment variable and a setting. Start and Stop both reset the
 * HTTP client and reachability state, so nothing cached carries over from one server to the next.
 */
#include "tests/desktop_support/LocalServer.h"

#include <cstdlib>

#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "server/Sqlite.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/NetMsgHelper.h"
#include "src/platform/bridge/DesktopNativeLayer.h"

namespace desktop_testing {

std::string LocalServer::Start(bool acceptTestPurchases) {
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    if (!game::NetMsgHelper::LoadKey()) return "the body codec's key does not load";
    std::string error;
    data_ = server::ServerData::Load(error);
    if (!data_) return error;
    // Prizes and rolls drawn the same every run, so what a window shows after a spin is the same.
    server::ServiceOptions service;
    service.seed = kSeed;
    service.acceptTestPurchases = acceptTestPurchases;
    // Port 0 lets the system pick a free port, so the address is known only once the server runs.
    server_ = server::GameServer::Start(*data_, {"127.0.0.1", 0, server::SqliteDatabase::kMemory, service}, error);
    if (!server_) return error;
    address_ = server_->BaseAddress();
    setenv(game::DesktopNativeLayer::kServerBaseAddressEnv, address_.c_str(), 1);
    engine::Settings::Instance().SetString(game::BackgroundDownload::kIpHostSetting, address_);
    return "";
}

// Does nothing without a running server, so the destructor may follow an explicit call.
void LocalServer::Stop() {
    if (!server_) return;
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    server_->Stop();
    server_.reset();
    unsetenv(game::DesktopNativeLayer::kServerBaseAddressEnv);
}

}  // namespace desktop_testing
