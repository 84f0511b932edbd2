#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

struct NetResponse;

// The end of a Wi-Fi duel on the match window's object: once the last set's result has been shown it waits
// for the hosting phone to confirm the settled result ("/game/isFinished", every second, the busy overlay up)
// and then opens the result window WifiOver. A phone not logged in to the game server, or one whose third
// request failed (also with unfinished answers between), opens it without the confirmation. The balance the
// host reports is another phone's word: it is taken only when a settlement could have made it (this
// balance, or this balance plus or minus the room's bet). Main thread.
class WifiFinalResult : public engine::Component {
public:
    static constexpr float kRetrySeconds = 1;  // unscaled
    static constexpr int kMaxFailures = 3;

    int resultFailNum = 0;  // failed requests of this wait; never reset during it

    // Starts the wait once; later calls change nothing.
    void RequestResult();
    bool Started() const { return started_; }
    void OnRequestRes(const NetResponse& response);
    // The sound of the outcome, the duel controller closed, the music paused, every window destroyed, the
    // background and the result window shown.
    static void OnSHowFinalRes();
    // The settled balance `reported` is one a settlement of `bet` can give from `balance`.
    static bool PlausibleBalance(int64_t reported, int64_t balance, int64_t bet);

private:
    void Send();
    engine::Routine SendLater();
    void Finish();
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace game
