#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// Watches whether the internet is reachable and keeps HttpNetWork::isConnect: one ping at a time to
// ProjectConst::PingIP, each with its own time-out so a ping always ends, the next one second of game time
// after the previous ended. More than tryLimite failures in a row clear the flag; one success sets it.
// Lives on an object of the first scene for the whole run. Main thread; the ping itself runs in the engine.
class DelayTime : public engine::Component {
public:
    static constexpr int kPingPort = 443;
    static constexpr int kPingTimeoutMs = 3000;
    static constexpr float kPingInterval = 1.0f;  // seconds of game time after a ping ended

    // Starts one ping and later calls `done` once on the main thread with its milliseconds (negative: it
    // failed or timed out). Replaceable so tests can script the network; engine::Ping by default.
    using Pinger = std::function<void(const std::string& host, int timeoutMs, std::function<void(int)> done)>;
    static void SetPinger(Pinger pinger);
    static void ResetStatics();

    float Delay = 0;  // milliseconds of the last finished ping, negative when it failed
    int tryTime = 0;  // failed pings in a row
    int tryLimite = 5;

    void SendPing();
    bool PingInFlight() const { return inFlight_; }

    void Awake() override;
    void Update() override;

private:
    bool inFlight_ = false;
    bool finished_ = false;
    int result_ = 0;
    unsigned generation_ = 0;  // answers of pings started before a destroy are ignored
};

}  // namespace game
