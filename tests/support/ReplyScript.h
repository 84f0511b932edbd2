#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// What each path of a loopback server answers, as a test scripted it: the path's handler, else its queued
// replies one by one, else its fixed reply. Scripted on the test's thread, read on the server's threads.
template <class Reply, class Request>
class ReplyScript {
public:
    using Handler = std::function<Reply(const Request&)>;

    // Every request to `path` gets this reply once the queue is empty.
    void Set(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        fixed_[path] = std::move(reply);
    }
    // The next requests to `path` get these, one each, before the fixed reply.
    void Queue(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        for (auto& reply : replies) queued_[path].push_back(std::move(reply));
    }
    // Takes `path` over.
    void Handle(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }

    // The reply for one request to `path` (a queued one is used up); nullopt when nothing is scripted there.
    std::optional<Reply> Next(const std::string& path, const Request& request) {
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            if (auto it = handlers_.find(path); it != handlers_.end()) {
                handler = it->second;
            } else if (auto queued = queued_.find(path); queued != queued_.end() && !queued->second.empty()) {
                Reply reply = std::move(queued->second.front());
                queued->second.pop_front();
                return reply;
            } else if (auto fixed = fixed_.find(path); fixed != fixed_.end()) {
                return fixed->second;
            } else {
                return std::nullopt;
            }
        }
        return handler(request);  // outside the lock: a handler may script further replies
    }

private:
    std::mutex mutex_;
    std::map<std::string, Reply> fixed_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace testing_support
