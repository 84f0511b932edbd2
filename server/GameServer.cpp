#include "server/GameServer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/net/NetMsgHelper.h"

namespace server {

std::unique_ptr<GameServer> GameServer::Start(const ServerData& data, const Options& options,
                                              std::string& error) {
    std::unique_ptr<PlayerStore> store;
    try {
        store = PlayerStore::Open(options.database);
    } catch (const StoreRefused& refused) {
        error = refused.what();
        return nullptr;
    } catch (const SqliteError& failed) {
        error = std::string("The database ") + options.database + " cannot be prepared: " + failed.what();
        return nullptr;
    }
    std::unique_ptr<GameServer> server(new GameServer(data, std::move(store), options));
    engine::HttpListener& listener = server->listener_;
    listener.SetMaxBodyBytes(data.Settings().maxRequestBytes);
    listener.SetReadTimeoutMs(data.Settings().readTimeoutMs);
    listener.SetHeadTimeoutMs(data.Settings().headTimeoutMs);
    listener.SetMaxConnectionsPerPeer(data.Settings().maxConnectionsPerPeer);
    GameServer* self = server.get();
    listener.Route("GET", kStatusPath, [](const engine::HttpRequest&) {
        engine::HttpReply reply;
        reply.body = kStatusText;
        return reply;
    });
    listener.Route("GET", kAddressPath, [](const engine::HttpRequest& request) {
        engine::HttpReply reply;
        reply.contentType = "application/json; charset=utf-8";
        reply.body = nlohmann::json{{"status", 1},
                                    {"data",
                                     {{"country", kAddressCountry},
                                      {"timezone", "UTC"},
                                      {"ip", request.remoteAddress}}}}
                         .dump();
        return reply;
    });
    listener.RoutePrefix("POST", "/",
                         [self](const engine::HttpRequest& request) { return self->Handle(request); });
    if (!listener.Start(options.host, options.port)) {
        error = "Cannot listen on " + options.host + ":" + std::to_string(options.port) +
                " (is another server using the port? pick another with --port)";
        return nullptr;
    }
    return server;
}

GameServer::GameServer(const ServerData& data, std::unique_ptr<PlayerStore> store, const Options& options)
    : data_(data), store_(std::move(store)), options_(options), service_(*store_, data, options.service) {}

GameServer::~GameServer() { Stop(); }

void GameServer::Stop() { listener_.Stop(); }

std::string GameServer::BaseAddress() const {
    return "http://" + options_.host + ":" + std::to_string(Port()) + "/";
}

engine::HttpReply GameServer::Encoded(const std::string& json) const {
    engine::HttpReply reply;
    reply.body = game::NetMsgHelper::EncodeBody(json, true);
    return reply;
}

engine::HttpReply GameServer::Refuse(const std::string& path, const std::string& why) {
    engine::Log::Warning("Game server: refused " + path + " (code " + result::kBadUpload + "): " + why);
    return Encoded(GameService::RefusalText(result::kBadUpload));
}

engine::HttpReply GameServer::Handle(const engine::HttpRequest& request) {
    const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
    if (!service_.Knows(path)) {
        engine::Log::Warning("Game server: no request \"" + path + "\" in the catalogue; answered 404");
        engine::HttpReply reply;
        reply.status = 404;
        reply.body = "no such request: " + path;
        return reply;
    }
    const std::optional<engine::Url::Fields> form = engine::Url::DecodeForm(request.body);
    if (!form) return Refuse(path, "the body is not a form");
    const std::string* wire = nullptr;
    for (const auto& [name, value] : *form)
        if (name == kFormField) wire = &value;
    if (!wire) return Refuse(path, std::string("the form has no field \"") + kFormField + "\"");
    std::string why;
    std::optional<std::string> body = game::NetMsgHelper::DecodeBody(*wire, true, &why);
    if (!body) return Refuse(path, "the body does not decode (" + why + ")");
    if (body->size() > data_.Settings().maxBodyBytes) {
        return Refuse(path, "the decoded body has " + std::to_string(body->size()) + " bytes, more than " +
                                std::to_string(data_.Settings().maxBodyBytes));
    }
    nlohmann::json json = nlohmann::json::parse(*body, nullptr, false);
    if (!json.is_object()) return Refuse(path, "the decoded body is not a JSON object");
    std::lock_guard lock(mutex_);
    return Encoded(service_.Answer(path, json));
}

}  // namespace server
