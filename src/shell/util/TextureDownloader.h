#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "src/shell/util/TextureDownloadUnit.h"

namespace game {

// Fetches one remote image at a time, trying a unit at most twice (2 s of real time apart, each attempt up
// to kTimeoutSeconds), then calls its owner back exactly once with itself, after IsDownloading has cleared.
// The texture is the image's encoded bytes; decoding them is the platform's. Attach only to an idle
// downloader. Main thread only.
class TextureDownloader : public engine::Component {
public:
    using Callback = std::function<void(TextureDownloader&)>;
    static constexpr int kTimeoutSeconds = 30;
    static constexpr float kRetryDelaySeconds = 2;
    static constexpr int retryLimite = 2;

    // False (logged) when a unit is already under way; the new one is then not taken.
    bool AttachDownloadTask(TextureDownloadUnit unit, Callback callBack);

    bool IsDownloading() const { return isDownloading_; }
    bool DownloadSuccess() const { return downloadSuccess_; }
    // The last successful image; kept when a later unit fails.
    const std::shared_ptr<const std::string>& Tex() const { return tex_; }
    bool TexClamped() const { return texClamped_; }
    const std::optional<TextureDownloadUnit>& DownloadingUnit() const { return downloadingUnit_; }
    int RetryCount() const { return retryCount_; }

    void SetTimeoutForTests(int seconds) { timeoutSeconds_ = seconds; }
    void OnDestroy() override;

private:
    void StartDownd();
    void Finish();
    void OnResult(const engine::HttpResult& result);
    engine::Routine RetryLater();

    bool isDownloading_ = false;
    bool downloadSuccess_ = false;
    std::shared_ptr<const std::string> tex_;
    bool texClamped_ = false;
    std::optional<TextureDownloadUnit> downloadingUnit_;
    Callback completeCallBack_;
    engine::HttpClient::Id request_ = 0;
    int retryCount_ = 0;
    int timeoutSeconds_ = kTimeoutSeconds;
};

}  // namespace game
