/*
 * Runs the match's HTTP service: the listener passes POST and GET requests of every path to
 * Dispatch, which looks up the handler, decodes the body and returns the handler's encoded reply
 * or none. Setup makes fresh rules, lets their Init add routes and only then opens the listener;
 * Stop closes the listener before it drops the rules, because handlers call into them. The route
 * table has its own mutex, since request threads read it.
 */
#include "src/wifi/host/MyHttpServer.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

const bool kMyHttpServerRegistered = [] {
    GameSingletons::OnReset([] { MyHttpServer::Reset(); });
    return true;
}();

// The sender's index for the arrival line: "player_index" of a field form, "playerIndex" of a shot form.
std::string SenderIndex(const std::string& decoded) {
    // Parsing with exceptions off turns bad text into a discarded value, which is no object and so
    // gives "?".
    const nlohmann::json body = nlohmann::json::parse(decoded, nullptr, false);
    if (!body.is_object()) return "?";
    for (const char* key : {"player_index", "playerIndex"}) {
        auto it = body.find(key);
        if (it == body.end()) continue;
        // The cut to 8 characters bounds what a sender can put into the log line.
        if (it->is_string()) return it->get<std::string>().substr(0, 8);
        if (it->is_number_integer()) return std::to_string(it->get<long long>());
    }
    return "?";
}

}  // namespace

MyHttpServer& MyHttpServer::Instance() {
    (void)kMyHttpServerRegistered;
    // Allocated once and never deleted, so no destructor runs at process exit.
    static MyHttpServer* const server = new MyHttpServer();
    return *server;
}

bool MyHttpServer::AddRoute(const std::string& path, RouteHandler handler) {
    std::lock_guard lock(routesMutex_);
    // emplace keeps the first handler of a path: a second one for the same path is dropped and
    // reported by false.
    const bool added =
        routeTable.emplace(path, std::make_shared<const RouteHandler>(std::move(handler))).second;
    if (!added) engine::Log::Error("MyHttpServer: the route " + path + " is registered already");
    return added;
}

// Takes effect at the next Setup; a running server keeps the rules it has.
void MyHttpServer::SetRulesFactory(RulesFactory factory) { factory_ = std::move(factory); }

// Hands out a shared pointer, so the lock is released before the handler runs and the handler
// object stays alive even if the table is cleared meanwhile.
std::shared_ptr<const MyHttpServer::RouteHandler> MyHttpServer::FindRoute(const std::string& path) {
    std::lock_guard lock(routesMutex_);
    auto it = routeTable.find(path);
    return it == routeTable.end() ? nullptr : it->second;
}

// Failure comes back as the text kDecodeFailure, which Dispatch compares with, not as an
// exception.
std::string MyHttpServer::GetData(std::string_view text) {
    std::string error;
    std::optional<std::string> decoded = NetMsgHelper::DecodeBody(text, true, &error);
    if (!decoded) {
        engine::Log::Error(std::string(kDecodeFailure) + ": " + error);
        return kDecodeFailure;
    }
    return std::move(*decoded);
}

engine::HttpReply MyHttpServer::Response(const nlohmann::ordered_json& json) {
    const auto code = json.find("code");
    // The code is looked up for the log line only; a record without a textual code is logged as
    // "?" and sent all the same.
    return Encoded(json.dump(), code != json.end() && code->is_string() ? code->get<std::string>() : "?");
}

engine::HttpReply MyHttpServer::ResponseForm(VxForm& form) { return Encoded(form.ReadyToSend(), "form"); }

engine::HttpReply MyHttpServer::ResponseText(std::string_view text) {
    return Encoded(std::string(text), "text");
}

engine::HttpReply MyHttpServer::Encoded(const std::string& text, const std::string& what) {
    engine::HttpReply reply;
    // The HTTP status is 200 even when the record refuses, for example with code "1002"; a client
    // has to read the envelope to tell.
    reply.status = 200;
    reply.contentType = kReplyType;
    reply.body = NetMsgHelper::EncodeBody(text, true);
    engine::Log::Info("Rsp:" + what + ", " + std::to_string(text.size()) + " bytes");
    return reply;
}

// Request thread. Every refusal is a reply never written: the connection closes and the sender's request
// fails as a lost one. Logs name the route, the sender's index and sizes, never the body: it carries
// player, device and social ids.
engine::HttpReply MyHttpServer::Dispatch(const engine::HttpRequest& request) {
    const std::string& path = request.path;
    if (request.method != "POST") {
        engine::Log::Error("收到的请求地址无效: " + request.method.substr(0, 8) + " " + path +
                           "; the routes take POST only");
        return engine::HttpReply::NoReply();
    }
    // A query string rules out any handler: "/room/info?x=1" is refused although "/room/info" is a
    // route. The log shows "?..." in place of the query text.
    const auto handler = request.query.empty() ? FindRoute(path) : nullptr;
    if (!handler) {
        engine::Log::Error("收到的请求地址无效: " + path + (request.query.empty() ? "" : "?..."));
        return engine::HttpReply::NoReply();
    }
    const std::string& body = request.body;
    // The name before the first "=" is ignored. For "name=abc=def" the signs are at 4 and 8, so 8
    // - 4 - 1 = 3 characters, "abc", are taken. Without a second sign the count is huge and substr
    // cuts it at the end of the body.
    const size_t equals = body.find('=');
    if (equals == std::string::npos) {
        engine::Log::Error("收到的数据错误:" + path + " |" + std::to_string(body.size()) +
                           " bytes without \"=\"");
        return engine::HttpReply::NoReply();
    }
    // The value ends at a further "=" (the wire alphabet has none); a form encoder's %XX is undone.
    std::string value = body.substr(equals + 1, body.find('=', equals + 1) - equals - 1);
    if (value.find('%') != std::string::npos) {
        std::optional<std::string> plain = engine::Url::DecodeComponent(value);
        // A malformed escape leaves an empty value, which goes on to GetData like any other.
        value = plain ? std::move(*plain) : std::string();
    }
    const std::string decoded = GetData(value);
    if (decoded == kDecodeFailure) {
        engine::Log::Error("收到的数据错误:" + path + " |" + std::to_string(value.size()) +
                           " bytes that do not decode");
        return engine::HttpReply::NoReply();
    }
    // Keeps /room/heartbeat out of the arrival log; any other path containing "heart" is skipped
    // too.
    if (path.find("heart") == std::string::npos) {
        engine::Log::Info("收到的请求地址: " + path + ": index " + SenderIndex(decoded) + ", " +
                          std::to_string(decoded.size()) + " bytes");
    }
    // Handlers throw on bodies they cannot use. Catching here keeps the exception inside the
    // request and turns it into a missing reply.
    try {
        return (*handler)(request, decoded);
    } catch (const std::exception& e) {
        engine::Log::Error("MyHttpServer: " + path + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error("MyHttpServer: " + path + " failed");
    }
    return engine::HttpReply::NoReply();
}

bool MyHttpServer::Setup(const std::string& address, int port) {
    // Stopping first also clears the old routes; left in place, they would make AddRoute reject
    // the new rules' handlers.
    if (listener_.Running()) Stop();
    // Stored before Init, because ServerHandler::Init reads it through Address().
    address_ = address;
    if (factory_) {
        serverHandler = factory_();
        if (serverHandler) serverHandler->Init();
    }
    // The limits are copied into the listener here, so SetLimits on a running server counts from
    // the next Setup.
    listener_.SetMaxConnections(limits_.maxConnections);
    listener_.SetMaxConnectionsPerPeer(limits_.maxConnectionsPerPeer);
    listener_.SetMaxBodyBytes(limits_.maxBodyBytes);
    listener_.SetHeadTimeoutMs(limits_.headTimeoutMs);
    listener_.SetReadTimeoutMs(limits_.readTimeoutMs);
    listener_.SetHandlerThreads(limits_.handlerThreads);
    // Starts again with the host alone, which drops the guest of an earlier start.
    listener_.SetPreferredPeers({address_});
    listener_.SetNoReplyHoldMs(0);
    listener_.ClearRoutes();
    // Every path reaches Dispatch, which compares it with the table exactly and answers nothing unrouted; a
    // GET reaches it too, to be closed unanswered as every request the host does not serve.
    listener_.RoutePrefix("POST", "/", &MyHttpServer::Dispatch);
    listener_.RoutePrefix("GET", "/", &MyHttpServer::Dispatch);
    // Opened last, so that the first request already finds the routes and the rules in place.
    if (listener_.Start(address, port)) {
        engine::Log::Info("MyHttpServer: serving on " + address + ":" + std::to_string(listener_.Port()));
        return true;
    }
    engine::Log::Error("MyHttpServer: cannot serve on " + address + ":" + std::to_string(port) +
                       "; the room cannot be created until the port is free");
    // Undoes the Init above, so a failed start leaves no routes or rules behind.
    Stop();
    return false;
}

void MyHttpServer::Stop() {
    // Must come first: it waits for running requests, whose handlers hold a plain pointer to the
    // rules released below.
    listener_.Stop();
    listener_.ClearRoutes();
    {
        // The lock covers the clearing alone and is not held while the rules stop.
        std::lock_guard lock(routesMutex_);
        routeTable.clear();
    }
    if (serverHandler) {
        serverHandler->Stop();
        serverHandler.reset();
    }
}

void MyHttpServer::SetGuestAddress(const std::string& address) {
    // The call replaces the whole list, so the host's own address has to be given again.
    listener_.SetPreferredPeers({address_, address});
}

void MyHttpServer::UploadWifiResult() {
    if (serverHandler) serverHandler->UploadWifiResult();
}

void MyHttpServer::Reset() {
    MyHttpServer& server = Instance();
    server.Stop();
    // Stop keeps the limits and the factory for the next Setup, so a reset has to drop them
    // itself.
    server.limits_ = Limits();
    factory_ = nullptr;
}

}  // namespace game
