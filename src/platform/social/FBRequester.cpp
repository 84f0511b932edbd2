#include "src/platform/social/FBRequester.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "src/data/replies/LogMask.h"
#include "src/platform/social/SocialGraph.h"

namespace game {

bool FBRequester::AttachRequestTask(const std::string& fbId, Callback callBack) {
    if (isRequesting_) {
        engine::Log::Error("FBRequester is busy with " + requestId_ + "; refused " + fbId);
        return false;
    }
    engine::Log::Info("AttachRequestTask ==== " + fbId);
    completeCallBack_ = std::move(callBack);
    requestId_ = fbId;
    retryCount_ = 0;
    requestSuccess_ = false;
    StartRequest();
    return true;
}

void FBRequester::StartRequest() {
    ++retryCount_;
    if (retryCount_ > retryLimite) {
        Finish();
        return;
    }
    isRequesting_ = true;
    awaitingAnswer_ = true;
    engine::Handle<FBRequester> self(this);
    SocialGraph::Instance().GraphRequest(requestId_ + kFields, "GET",
                                         [self](const std::string& rawJson, const std::string& error) {
                                             if (FBRequester* live = self.Get())
                                                 live->OnFbBack(rawJson, error);
                                         });
}

void FBRequester::OnFbBack(const std::string& rawJson, const std::string& error) {
    if (!awaitingAnswer_) return;  // a second answer to one call
    awaitingAnswer_ = false;
    // The profile is the friend's personal data: only its size and digest are logged.
    engine::Log::Info("OnFbBack ==== " + LogMask::Digest(rawJson));
    if (!error.empty()) {
        engine::Log::Warning("Profile request for " + requestId_ + " failed (" + error + "), attempt " +
                             std::to_string(retryCount_) + " of " + std::to_string(retryLimite));
        StartRoutine(RetryLater());
        return;
    }
    if (rawJson.empty()) {
        Finish();
        return;
    }
    std::string why;
    std::optional<FBInfo> info = JsonMapper::ReadObject<FBInfo>(rawJson, JsonMapper::Mode::Plain, why);
    if (info && info->id.empty()) why = "no \"id\" in the profile";
    if (!info || !why.empty()) {
        engine::Log::Error("Profile answer for " + requestId_ + " refused: " + why);
        Finish();
        return;
    }
    requestedInfo_ = std::move(info);
    requestSuccess_ = true;
    Finish();
}

engine::Routine FBRequester::RetryLater() {
    const engine::WaitRealSeconds delay{kRetryDelaySeconds};
    co_await delay;
    StartRequest();
}

void FBRequester::Finish() {
    isRequesting_ = false;
    // Moved out first: the owner may attach the next task from inside its callback.
    Callback callback = std::move(completeCallBack_);
    completeCallBack_ = nullptr;
    if (callback) callback(*this);
}

}  // namespace game
