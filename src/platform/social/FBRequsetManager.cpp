#include "src/platform/social/FBRequsetManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/platform/social/FBRequester.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/TextureDownloader.h"

namespace game {

void FBRequsetManager::Start() {
    for (int i = 0; i < kWorkers; ++i) CreateDownloader();
    for (int i = 0; i < kWorkers; ++i) CreateFbRequester();
}

void FBRequsetManager::CreateDownloader() {
    const std::string name = "Downloader-" + std::to_string(freeDownloader_.size());
    engine::GameObject* worker = engine::GameObject::Create(name, GetGameObject());
    freeDownloader_.emplace_back(worker->AddComponent<TextureDownloader>());
}

void FBRequsetManager::CreateFbRequester() {
    const std::string name = "FBRequester-" + std::to_string(freeRequester_.size());
    engine::GameObject* worker = engine::GameObject::Create(name, GetGameObject());
    freeRequester_.emplace_back(worker->AddComponent<FBRequester>());
}

void FBRequsetManager::AddFbRequestQueue(const std::string& fbId) {
    engine::Log::Info("AddFbRequestQueue ====" + fbId);
    if (IsInFBQueue(fbId)) return;
    fbQueue_.push_back(fbId);
}

void FBRequsetManager::AddDownloadQueue(std::shared_ptr<const TextureDownloadUnit> unit) {
    if (!unit) {
        engine::Log::Error("AddDownloadQueue: no unit given; nothing queued");
        return;
    }
    if (IsInDownloadQueue(unit)) return;
    engine::Log::Info("DDDDDD_AddQueue----" + unit->path());
    downloadQueue_.push_back(std::move(unit));
}

bool FBRequsetManager::IsInFBQueue(const std::string& fbId) const {
    if (std::find(fbQueue_.begin(), fbQueue_.end(), fbId) != fbQueue_.end()) return true;
    return std::any_of(busyRequester_.begin(), busyRequester_.end(), [&](const auto& busy) {
        const FBRequester* requester = busy.Get();
        return requester && requester->RequestId() == fbId;
    });
}

bool FBRequsetManager::IsInDownloadQueue(const std::shared_ptr<const TextureDownloadUnit>& unit) const {
    // The waiting check compares unit objects, the busy check ids: two units of one id may both wait.
    if (std::find(downloadQueue_.begin(), downloadQueue_.end(), unit) != downloadQueue_.end()) return true;
    return std::any_of(busyDownloader_.begin(), busyDownloader_.end(), [&](const auto& busy) {
        const TextureDownloader* downloader = busy.Get();
        return downloader && downloader->DownloadingUnit() &&
               downloader->DownloadingUnit()->id() == unit->id();
    });
}

void FBRequsetManager::Update() {
    engine::Handle<FBRequsetManager> self(this);
    if (!downloadQueue_.empty() && !freeDownloader_.empty()) {
        engine::Handle<TextureDownloader> worker = freeDownloader_.front();
        freeDownloader_.pop_front();
        std::shared_ptr<const TextureDownloadUnit> unit = downloadQueue_.front();
        downloadQueue_.pop_front();
        if (TextureDownloader* downloader = worker.Get()) {
            busyDownloader_.push_back(worker);
            downloader->AttachDownloadTask(*unit, [self](TextureDownloader& done) {
                if (FBRequsetManager* live = self.Get()) live->DownloadTexComplete(done);
            });
        }
    }
    if (!fbQueue_.empty() && !freeRequester_.empty()) {
        engine::Handle<FBRequester> worker = freeRequester_.front();
        freeRequester_.pop_front();
        std::string fbId = fbQueue_.front();
        fbQueue_.pop_front();
        if (FBRequester* requester = worker.Get()) {
            busyRequester_.push_back(worker);
            requester->AttachRequestTask(fbId, [self](FBRequester& done) {
                if (FBRequsetManager* live = self.Get()) live->RequestFBComplete(done);
            });
        }
    }
}

void FBRequsetManager::RequestFBComplete(FBRequester& requester) {
    if (requester.RequestSuccess() && requester.Info()) {
        const FBInfo& info = *requester.Info();
        UserData& user = UserData::GetInstance();
        if (info.id == user.facebook_id) user.facebook_name = info.name;
        user.fbNames[info.id] = info.name;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_FBRequested, info.id);
        if (info.picture && info.picture->data)
            AddDownloadQueue(std::make_shared<const TextureDownloadUnit>(info.id, info.picture->data->url));
    }
    auto busy = std::find(busyRequester_.begin(), busyRequester_.end(), &requester);
    if (busy != busyRequester_.end()) {
        freeRequester_.push_back(*busy);
        busyRequester_.erase(busy);
    }
}

void FBRequsetManager::DownloadTexComplete(TextureDownloader& downloader) {
    if (downloader.DownloadSuccess() && downloader.DownloadingUnit()) {
        const std::string& id = downloader.DownloadingUnit()->id();
        if (id == UserData::GetInstance().facebook_id) HeadPicture::ownPicture = downloader.Tex();
        UserData::GetInstance().heads[id] = downloader.Tex();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HeadDownloaded, id);
    }
    auto busy = std::find(busyDownloader_.begin(), busyDownloader_.end(), &downloader);
    if (busy != busyDownloader_.end()) {
        freeDownloader_.push_back(*busy);
        busyDownloader_.erase(busy);
    }
}

std::shared_ptr<const std::string> FBRequsetManager::GetHeadTexture(const std::string& fbId) const {
    auto it = heads_.find(fbId);
    return it == heads_.end() ? nullptr : it->second;
}

std::string FBRequsetManager::GetFBName(const std::string& fbId) const {
    auto it = fbNames_.find(fbId);
    return it == fbNames_.end() ? std::string() : it->second;
}

}  // namespace game
