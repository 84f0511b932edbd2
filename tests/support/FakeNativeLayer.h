#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "src/platform/bridge/NativeLayer.h"

namespace testing_support {

struct NativeCall {
    std::string method;
    std::vector<std::string> args;
};

struct NativeCallback {
    std::string name;
    std::string text;
};

// A scriptable native layer. Every call is recorded with its arguments. A call answers, in this order of
// precedence: the method's handler; else the next of its queued answers; else its fixed answer; else the
// empty text. Besides answering, a call to a method with scripted replies sends those callbacks, which like
// every callback of this fake reach "sdkmanager" on the main thread in a later frame. Main thread.
class FakeNativeLayer final : public game::NativeLayer {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    std::string CallStatic(const std::string& method, const std::vector<std::string>& args) override;

    void SetAnswer(const std::string& method, std::string answer);
    void QueueAnswers(const std::string& method, std::vector<std::string> answers);
    // Takes the method over: the handler answers, and may send callbacks through SendCallback.
    void SetHandler(const std::string& method, Handler handler);
    // Every later call of `method` sends these callbacks, in order.
    void SetReplies(const std::string& method, std::vector<NativeCallback> replies);

    // As the native side would, unprompted (a push opened, a login answer).
    void SendCallback(const std::string& name, const std::string& text);

    const std::vector<NativeCall>& Calls() const { return calls_; }
    std::vector<NativeCall> CallsTo(const std::string& method) const;
    size_t CallCount(const std::string& method) const;
    const std::vector<NativeCallback>& SentCallbacks() const { return sent_; }
    void ClearRecords();

private:
    std::vector<NativeCall> calls_;
    std::vector<NativeCallback> sent_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::deque<std::string>> queued_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, std::vector<NativeCallback>> replies_;
};

// Stands in for the bridge component in tests: binds the named callbacks and records each delivery with the
// frame and thread it arrived on. Create() makes the object "sdkmanager" carrying it.
class BridgeRecorder : public engine::Component {
public:
    struct Delivery {
        std::string name;
        std::string text;
        long long frame = 0;
        std::thread::id thread;
    };

    explicit BridgeRecorder(std::vector<std::string> names) : names_(std::move(names)) {}
    static BridgeRecorder* Create(std::vector<std::string> names);

    void Awake() override;

    const std::vector<Delivery>& Deliveries() const { return deliveries_; }
    std::vector<std::string> Names() const;  // the callback names received, in order

private:
    std::vector<std::string> names_;
    std::vector<Delivery> deliveries_;
};

}  // namespace testing_support
