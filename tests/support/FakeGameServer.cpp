#include "tests/support/FakeGameServer.h"

#include <httplib.h>

#include <utility>

#include "src/net/NetMsgHelper.h"
#include "src/net/WebRequest.h"

namespace testing_support {

namespace {

constexpr int kMaxHoldMs = 60000;  // a held request never outlives a test by much

}  // namespace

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

std::vector<std::string> FakeGameServer::Request::Keys() const {
    // nlohmann's object sorts its members, so the order is read from the text itself.
    std::vector<std::string> keys;
    int depth = 0;
    bool expectKey = false;
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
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

FakeGameServer::FakeGameServer() : server_(std::make_unique<httplib::Server>()) {
    server_->Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        Request request;
        request.path = req.path.size() > 1 ? req.path.substr(1) : std::string();
        request.arrival = std::chrono::steady_clock::now();
        request.data = req.get_param_value(game::WebRequest::kFormField);
        if (auto body = game::NetMsgHelper::DecodeBody(request.data, true)) {
            request.decoded = true;
            request.body = std::move(*body);
            request.json = nlohmann::json::parse(request.body, nullptr, false);
            if (request.json.is_discarded()) request.json = nullptr;
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        changed_.notify_all();

        const Reply reply = ReplyFor(request);
        if (reply.kind == Reply::Kind::NoAnswer) {
            Hold(kMaxHoldMs);
            res.status = 503;
            return;
        }
        if (reply.delayMs > 0 && !Hold(reply.delayMs)) {
            res.status = 503;
            return;
        }
        res.status = reply.status;
        res.set_content(reply.kind == Reply::Kind::Json ? Encode(reply.body) : reply.body, "text/plain");
    });
}

FakeGameServer::~FakeGameServer() { Stop(); }

int FakeGameServer::Start() {
    game::NetMsgHelper::LoadKey();
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void FakeGameServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string FakeGameServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string FakeGameServer::Url(const std::string& path) const { return BaseAddress() + path; }

void FakeGameServer::SetReply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    fixed_[path] = std::move(reply);
}

void FakeGameServer::QueueReplies(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    for (auto& reply : replies) queued_[path].push_back(std::move(reply));
}

void FakeGameServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

std::vector<FakeGameServer::Request> FakeGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<FakeGameServer::Request> FakeGameServer::RequestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Request> matching;
    for (const auto& request : requests_)
        if (request.path == path) matching.push_back(request);
    return matching;
}

size_t FakeGameServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool FakeGameServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return requests_.size() >= count; });
}

std::string FakeGameServer::Encode(std::string_view json) {
    return game::NetMsgHelper::EncodeBody(json, true);
}

FakeGameServer::Reply FakeGameServer::ReplyFor(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (auto it = handlers_.find(request.path); it != handlers_.end()) {
            handler = it->second;
        } else if (auto queued = queued_.find(request.path);
                   queued != queued_.end() && !queued->second.empty()) {
            Reply reply = std::move(queued->second.front());
            queued->second.pop_front();
            return reply;
        } else if (auto fixed = fixed_.find(request.path); fixed != fixed_.end()) {
            return fixed->second;
        } else {
            return Reply::Raw("no reply scripted for " + request.path, 404);
        }
    }
    return handler(request);  // outside the lock: a handler may script further replies
}

bool FakeGameServer::Hold(int milliseconds) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

}  // namespace testing_support
