/*
 * Plays the game's HTTP server on top of LoopbackWeb: the constructor installs AnswerFor as the
 * catch-all handler, which decodes each POST, looks up the test's script and answers through the
 * same codec. Recording is left to LoopbackWeb; the query methods decode its raw list afresh on
 * each call and hand out copies. Start() loads the codec key and belongs before the first request,
 * since the server's threads and the test's thread both decode.
 */
#include "tests/support/FakeGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "src/net/NetMsgHelper.h"
#include "src/net/WebRequest.h"

namespace testing_support {

FakeGameServer::Reply FakeGameServer::Reply::Ok(nlohmann::json data) {
    return Json(nlohmann::json{{"code", "200"}, {"success", "true"}, {"data", std::move(data)}}.dump());
}

FakeGameServer::Reply FakeGameServer::Reply::Json(std::string json, int status) {
    Reply reply;
    reply.kind = Kind::Json;
    reply.body = std::move(json);
    reply.status = status;
    return reply;
}

FakeGameServer::Reply FakeGameServer::Reply::Raw(std::string text, int status) {
    Reply reply;
    reply.kind = Kind::Raw;
    reply.body = std::move(text);
    reply.status = status;
    return reply;
}

FakeGameServer::Reply FakeGameServer::Reply::Status(int status) { return Raw("", status); }

FakeGameServer::Reply FakeGameServer::Reply::NoAnswer() {
    Reply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

std::string FakeGameServer::Request::Field(const std::string& key) const {
    if (!json.is_object()) return {};
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Scans the text once, tracking the nesting and whether a name may come next. In
// {"b":{"x":1},"a":"p,q"} the inner x sits at depth 2 and is passed over, the comma inside "p,q"
// is skipped with its string, and the result is b, a.
std::vector<std::string> FakeGameServer::Request::Keys() const {
    // nlohmann's object sorts its members, so the order is read from the text itself.
    std::vector<std::string> keys;
    int depth = 0;
    bool expectKey = false;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            // A backslash takes the character after it along, so an escaped quote does not end the
            // string. Names are returned as written, with their escapes unresolved.
            size_t end = i + 1;
            while (end < body.size() && body[end] != '"') end += body[end] == '\\' ? 2 : 1;
            if (depth == 1 && expectKey) keys.push_back(body.substr(i + 1, end - i - 1));
            expectKey = false;
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            expectKey = c == '{' && depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expectKey = true;
        }
    }
    return keys;
}

FakeGameServer::FakeGameServer() {
    web_.HandleAll([this](const LoopbackWeb::Request& raw) { return AnswerFor(raw); });
}

int FakeGameServer::Start() {
    game::NetMsgHelper::LoadKey();
    if (!web_.Listening()) ADD_FAILURE() << "the fake game server could not listen on loopback";
    return web_.Port();
}

std::string FakeGameServer::BaseAddress() const { return web_.Base() + "/"; }

std::string FakeGameServer::Url(const std::string& path) const { return BaseAddress() + path; }

std::vector<FakeGameServer::Request> FakeGameServer::Requests() const {
    std::vector<Request> requests;
    for (const auto& raw : web_.Requests())
        if (raw.method == "POST") requests.push_back(Decode(raw));
    return requests;
}

std::vector<FakeGameServer::Request> FakeGameServer::RequestsTo(const std::string& path) const {
    std::vector<Request> matching;
    for (const auto& raw : web_.RequestsTo("/" + path))
        if (raw.method == "POST") matching.push_back(Decode(raw));
    return matching;
}

size_t FakeGameServer::RequestCount() const { return Requests().size(); }

bool FakeGameServer::WaitForRequests(size_t count, int timeoutMs) const {
    return WaitForRequestsTo("", count, timeoutMs);
}

// Counts the POSTs recorded so far, not those since the call: with two already in, waiting for one
// returns at once. An empty path matches every path. The predicate runs under LoopbackWeb's lock,
// so it works on the list it is given and must not call Requests().
bool FakeGameServer::WaitForRequestsTo(const std::string& path, size_t count, int timeoutMs) const {
    const std::string target = "/" + path;
    return web_.WaitUntil(
        [&](const std::vector<LoopbackWeb::Request>& raw) {
            return static_cast<size_t>(std::count_if(raw.begin(), raw.end(), [&](const auto& request) {
                       return request.method == "POST" && (path.empty() || request.path == target);
                   })) >= count;
        },
        timeoutMs);
}

std::string FakeGameServer::Encode(std::string_view json) {
    return game::NetMsgHelper::EncodeBody(json, true);
}

FakeGameServer::Request FakeGameServer::Decode(const LoopbackWeb::Request& raw) {
    Request request;
    // LoopbackWeb keeps the leading slash and scripts leave it out: "/chest/info" becomes
    // "chest/info".
    request.path = raw.path.size() > 1 ? raw.path.substr(1) : std::string();
    request.arrival = raw.arrival;
    request.data = raw.Param(game::WebRequest::kFormField);
    if (auto body = game::NetMsgHelper::DecodeBody(request.data, true)) {
        request.decoded = true;
        request.body = std::move(*body);
        request.json = nlohmann::json::parse(request.body, nullptr, false);
        // Text that went through the codec but is not JSON leaves `decoded` true and `json` null,
        // so Field() answers empty.
        if (request.json.is_discarded()) request.json = nullptr;
    }
    return request;
}

// Runs on a server thread. A request whose field did not decode is still answered by its path; a
// handler can tell from `decoded`.
LoopbackWeb::Answer FakeGameServer::AnswerFor(const LoopbackWeb::Request& raw) {
    if (raw.method != "POST") return LoopbackWeb::Answer{405, "the game server takes POSTs only"};
    const Request request = Decode(raw);
    const std::optional<Reply> scripted = script_.Next(request.path, request);
    if (!scripted) return LoopbackWeb::Answer{404, "no reply scripted for " + request.path};
    // A delay set with After() has no effect on this kind; LoopbackWeb holds the request instead.
    if (scripted->kind == Reply::Kind::NoAnswer) return LoopbackWeb::Answer::Held();
    LoopbackWeb::Answer answer;
    answer.status = scripted->status;
    answer.body = scripted->kind == Reply::Kind::Json ? Encode(scripted->body) : scripted->body;
    answer.delayMs = scripted->delayMs;
    answer.contentType = "text/plain";
    return answer;
}

}  // namespace testing_support
