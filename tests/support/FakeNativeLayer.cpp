/*
 * Records the calls made to the native side and answers them from tables keyed by method name,
 * while SendCallback passes scripted or unprompted callbacks to the bridge. BridgeRecorder is the
 * receiving end and notes what arrives. Scripts persist across calls, apart from queued answers,
 * which are used up one by one.
 */
#include "tests/support/FakeNativeLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace testing_support {

std::string FakeNativeLayer::CallStatic(const std::string& method, const std::vector<std::string>& args) {
    // Recorded before anything answers, so a handler already finds its own call in Calls().
    calls_.push_back({method, args});
    // A handler shuts out the rest: scripted replies are not sent and queued answers are not used
    // up.
    if (auto h = handlers_.find(method); h != handlers_.end()) {
        Handler handler = h->second;  // the handler may replace itself
        return handler(args);
    }
    if (auto r = replies_.find(method); r != replies_.end()) {
        for (const NativeCallback& reply : r->second) SendCallback(reply.name, reply.text);
    }
    // With "a" and "b" queued and "c" fixed, three calls answer a, b, c.
    if (auto q = queued_.find(method); q != queued_.end() && !q->second.empty()) {
        std::string answer = std::move(q->second.front());
        q->second.pop_front();
        return answer;
    }
    if (auto a = answers_.find(method); a != answers_.end()) return a->second;
    return "";
}

void FakeNativeLayer::SetAnswer(const std::string& method, std::string answer) {
    answers_[method] = std::move(answer);
}

void FakeNativeLayer::QueueAnswers(const std::string& method, std::vector<std::string> answers) {
    auto& queue = queued_[method];
    for (auto& a : answers) queue.push_back(std::move(a));
}

// An empty handler removes the entry, which brings back the method's queued and fixed answers and
// its scripted replies.
void FakeNativeLayer::SetHandler(const std::string& method, Handler handler) {
    if (handler) {
        handlers_[method] = std::move(handler);
    } else {
        handlers_.erase(method);
    }
}

void FakeNativeLayer::SetReplies(const std::string& method, std::vector<NativeCallback> replies) {
    replies_[method] = std::move(replies);
}

void FakeNativeLayer::SendCallback(const std::string& name, const std::string& text) {
    // Noted on sending, so SentCallbacks() can be ahead of what a BridgeRecorder has received.
    sent_.push_back({name, text});
    SendToBridge(name, text);
}

std::vector<NativeCall> FakeNativeLayer::CallsTo(const std::string& method) const {
    std::vector<NativeCall> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const NativeCall& c) { return c.method == method; });
    return found;
}

size_t FakeNativeLayer::CallCount(const std::string& method) const {
    return std::count_if(calls_.begin(), calls_.end(),
                         [&](const NativeCall& c) { return c.method == method; });
}

// Forgets calls and sent callbacks only; answers, queues, handlers and replies stay scripted.
void FakeNativeLayer::ClearRecords() {
    calls_.clear();
    sent_.clear();
}

BridgeRecorder* BridgeRecorder::Create(std::vector<std::string> names) {
    auto* bridge = engine::GameObject::Create(game::NativeLayer::kBridgeObjectName);
    return bridge->AddComponent<BridgeRecorder>(std::move(names));
}

void BridgeRecorder::Awake() {
    for (const std::string& name : names_) {
        // The name is captured by value because the binding is used after the loop has ended.
        BindOperation(name, [this, name](const std::string& text) {
            deliveries_.push_back({name, text, engine::Time::FrameCount(), std::this_thread::get_id()});
        });
    }
}

std::vector<std::string> BridgeRecorder::Names() const {
    std::vector<std::string> names;
    for (const Delivery& d : deliveries_) names.push_back(d.name);
    return names;
}

}  // namespace testing_support
