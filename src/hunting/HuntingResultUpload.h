#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/NetCallback.h"

namespace game {

class BaseWindow;

// Settling a hunting match with the server, for its HUD: a one-use code is fetched, then "hunting/settle"
// carries it with the arena, both scores and the player's shot record. An accepted result turns the offer
// pop-up off, stamps the offer's moment, keeps the reward and sets both balances with their counters at once,
// then hands over to the result window. A refusal shows its code's text with "Continue", which leaves; a
// failed request offers "Retry" (a failed code request asks for a new code, a failed upload sends the same
// code again) and "Cancel", which leaves. Leaving uploads nothing. The busy overlay covers every request.
// Answers run only while the owning window lives. Main thread.
class HuntingResultUpload {
public:
    HuntingResultUpload(engine::Handle<BaseWindow> owner, std::function<void()> leave)
        : owner_(std::move(owner)), leave_(std::move(leave)) {}

    // Asks for the code under the busy overlay.
    void Start();
    void OnGetVertificationCode(const NetResponse& response);
    // Sends the result with the code this upload fetched.
    void UploadResult();
    void OnUploadRes(const NetResponse& response);

    const std::string& Code() const { return code_; }

private:
    NetCallback Answer(void (HuntingResultUpload::*handler)(const NetResponse& response));
    // "Retry" on the left: the back key, which presses the left button, retries too.
    void Offer(const std::string& error, void (HuntingResultUpload::*retry)());
    void Leave();

    engine::Handle<BaseWindow> owner_;
    std::function<void()> leave_;
    std::string code_;
};

}  // namespace game
