/*
 * Drives one image request through attempt, retry and completion. AttachDownloadTask resets the
 * state and calls StartDownd; OnResult then ends the unit through Finish or starts RetryLater,
 * which leads back to StartDownd. isDownloading_ stays set during the retry delay, so a new unit
 * is refused then too.
 */
#include "src/shell/util/TextureDownloader.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

bool TextureDownloader::AttachDownloadTask(TextureDownloadUnit unit, Callback callBack) {
    if (isDownloading_) {
        engine::Log::Error("TextureDownloader is busy; refused " + unit.path());
        return false;
    }
    downloadingUnit_ = std::move(unit);
    completeCallBack_ = std::move(callBack);
    retryCount_ = 0;
    downloadSuccess_ = false;
    StartDownd();
    return true;
}

void TextureDownloader::StartDownd() {
    // Counted before the check: with retryLimite 2, calls one and two send a request, and call
    // three finds 3 > 2 and finishes with downloadSuccess_ still false. A failed unit therefore
    // ends with RetryCount 3, one delay after its second failure.
    ++retryCount_;
    if (retryCount_ > retryLimite) {
        Finish();
        return;
    }
    isDownloading_ = true;
    engine::Handle<TextureDownloader> self(this);
    request_ = engine::HttpClient::Instance().Get(downloadingUnit_->path(), timeoutSeconds_,
                                                  [self](const engine::HttpResult& result) {
                                                      if (TextureDownloader* live = self.Get())
                                                          live->OnResult(result);
                                                  });
}

void TextureDownloader::OnResult(const engine::HttpResult& result) {
    // The request is over, so OnDestroy must not abort its id.
    request_ = 0;
    if (result.transportError || result.status != 200) {
        engine::Log::Warning(
            "Texture download failed (" +
            (result.transportError ? result.error : "HTTP " + std::to_string(result.status)) +
            "): " + downloadingUnit_->path());
        StartRoutine(RetryLater());
        return;
    }
    tex_ = std::make_shared<const std::string>(result.body);
    texClamped_ = true;
    downloadSuccess_ = true;
    Finish();
}

engine::Routine TextureDownloader::RetryLater() {
    co_await engine::WaitRealSeconds{kRetryDelaySeconds};
    StartDownd();
}

void TextureDownloader::Finish() {
    isDownloading_ = false;
    // Moved out first: the owner may attach the next unit from inside its callback.
    Callback callback = std::move(completeCallBack_);
    // A moved-from std::function has no guaranteed state; this makes it empty.
    completeCallBack_ = nullptr;
    if (callback) callback(*this);
}

void TextureDownloader::OnDestroy() {
    if (request_ != 0) engine::HttpClient::Instance().Abort(request_);
    request_ = 0;
}

}  // namespace game
