/*
 * Pings a fixed host over and over and turns the results into HttpNetWork::isConnect. SendPing
 * starts a ping whose callback just records the result; Update applies it on a later frame and
 * schedules the next SendPing. The flags inFlight_ and finished_ carry the state between them.
 */
#include "src/net/DelayTime.h"

#include <utility>

#include "engine/net/Ping.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

void EnginePing(const std::string& host, int timeoutMs, std::function<void(int)> done) {
    engine::Ping::Start(host, DelayTime::kPingPort, timeoutMs, std::move(done));
}

DelayTime::Pinger& CurrentPinger() {
    static DelayTime::Pinger pinger = EnginePing;
    return pinger;
}

[[maybe_unused]] const bool kDelayTimeResetRegistered = [] {
    GameSingletons::OnReset(&DelayTime::ResetStatics);
    return true;
}();

}  // namespace

void DelayTime::SetPinger(Pinger pinger) {
    // An empty pinger restores the engine's, so the stored function can be called without a test.
    CurrentPinger() = pinger ? std::move(pinger) : Pinger(EnginePing);
}

void DelayTime::ResetStatics() { CurrentPinger() = EnginePing; }

void DelayTime::Awake() { SendPing(); }

void DelayTime::SendPing() {
    if (inFlight_) return;  // one ping at a time
    inFlight_ = true;
    finished_ = false;
    const unsigned generation = ++generation_;
    engine::Handle<DelayTime> self(this);
    CurrentPinger()(ProjectConst::PingIP, kPingTimeoutMs, [self, generation](int milliseconds) {
        DelayTime* owner = self.Get();
        // Drops an answer whose component is gone or whose ping is no longer the latest.
        if (!owner || owner->generation_ != generation) return;
        owner->finished_ = true;
        owner->result_ = milliseconds;
    });
}

void DelayTime::Update() {
    if (!inFlight_ || !finished_) return;
    Delay = static_cast<float>(result_);
    if (result_ < 0) {
        ++tryTime;
    } else {
        tryTime = 0;
        HttpNetWork::isConnect = true;
    }
    inFlight_ = false;
    finished_ = false;
    Invoke("SendPing", kPingInterval, [this] { SendPing(); });
    // With the limit of 5, five failures in a row change nothing and the sixth clears the flag.
    if (tryTime > tryLimite) HttpNetWork::isConnect = false;
}

}  // namespace game
