#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/platform/social/FBInfo.h"

namespace game {

// One worker of the profile requests: fetches the profile of one social id through the social graph,
// trying at most retryLimite times, kRetryDelaySeconds of real time apart, when the graph answers an error.
// Every task ends with exactly one call of its callback, after IsRequesting has cleared. Attach only to an
// idle requester. Main thread only (the graph answers on the main thread).
class FBRequester : public engine::Component {
public:
    using Callback = std::function<void(FBRequester&)>;
    static constexpr int retryLimite = 3;
    static constexpr float kRetryDelaySeconds = 2;
    static constexpr const char* kFields = "?fields=id,name,picture";

    // False (logged) while a task is under way; the new one is then not taken.
    bool AttachRequestTask(const std::string& fbId, Callback callBack);

    bool IsRequesting() const { return isRequesting_; }
    bool RequestSuccess() const { return requestSuccess_; }
    // The profile of the last successful task; kept when a later task fails.
    const std::optional<FBInfo>& Info() const { return requestedInfo_; }
    const std::string& RequestId() const { return requestId_; }
    int RetryCount() const { return retryCount_; }

private:
    void StartRequest();
    void OnFbBack(const std::string& rawJson, const std::string& error);
    void Finish();
    engine::Routine RetryLater();

    bool isRequesting_ = false;    // from attaching to the callback, retry waits included
    bool awaitingAnswer_ = false;  // a graph call is out and has not answered
    bool requestSuccess_ = false;
    std::optional<FBInfo> requestedInfo_;
    Callback completeCallBack_;
    std::string requestId_;
    int retryCount_ = 0;
};

}  // namespace game
