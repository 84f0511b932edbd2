#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/scenes/BaseAllSceneSingleton.h"
#include "src/shell/util/TextureDownloadUnit.h"

namespace game {

class FBRequester;
class TextureDownloader;

// The social profile requests of the run: queues of social ids and of picture downloads, served by two pools
// of kWorkers workers built when the manager starts, at most one new start of each kind per frame. Names go
// to UserData::fbNames ("Msg_FBRequested" with the id), pictures to the player record's heads
// ("Msg_HeadDownloaded" with the id). No result cache: the senders check the record first. Made at
// start-up; lives for the whole run. Main thread only.
class FBRequsetManager : public BaseAllSceneSingleton<FBRequsetManager> {
public:
    static constexpr int kWorkers = 5;

    // The manager, or null before GetInstance made it; never creates one.
    static FBRequsetManager* Instance() { return Existing(); }

    void Start() override;
    void Update() override;

    // Queued unless the id already waits or a busy requester works on it.
    void AddFbRequestQueue(const std::string& fbId);
    // Queued unless this same unit already waits or a busy downloader works on a unit of the same id.
    void AddDownloadQueue(std::shared_ptr<const TextureDownloadUnit> unit);

    // The manager's own maps, which nothing fills: the results live in the player record.
    std::shared_ptr<const std::string> GetHeadTexture(const std::string& fbId) const;
    std::string GetFBName(const std::string& fbId) const;

    size_t FbQueueSize() const { return fbQueue_.size(); }
    size_t DownloadQueueSize() const { return downloadQueue_.size(); }
    size_t BusyRequesterCount() const { return busyRequester_.size(); }
    size_t BusyDownloaderCount() const { return busyDownloader_.size(); }

private:
    void CreateDownloader();
    void CreateFbRequester();
    bool IsInDownloadQueue(const std::shared_ptr<const TextureDownloadUnit>& unit) const;
    bool IsInFBQueue(const std::string& fbId) const;
    void DownloadTexComplete(TextureDownloader& downloader);
    void RequestFBComplete(FBRequester& requester);

    std::deque<std::shared_ptr<const TextureDownloadUnit>> downloadQueue_;
    std::deque<std::string> fbQueue_;
    std::vector<engine::Handle<TextureDownloader>> busyDownloader_;
    std::deque<engine::Handle<TextureDownloader>> freeDownloader_;
    std::vector<engine::Handle<FBRequester>> busyRequester_;
    std::deque<engine::Handle<FBRequester>> freeRequester_;
    std::map<std::string, std::shared_ptr<const std::string>> heads_;
    std::map<std::string, std::string> fbNames_;
};

}  // namespace game
