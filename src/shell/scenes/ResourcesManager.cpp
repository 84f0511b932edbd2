#include "src/shell/scenes/ResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/LocalizationTable.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// The cache lives for the process; tests start from an empty one.
const bool kResourcesManagerRegistered = [] {
    GameSingletons::OnReset([] { ResourcesManager::ResetForTests(); });
    return true;
}();

}  // namespace

engine::Routine ResourcesManager::LoadAsync(std::string res, Callback cb) {
    (void)kResourcesManagerRegistered;
    if (auto it = loadedRes_.find(res); it != loadedRes_.end()) {
        if (cb) cb(it->second);
        co_return;
    }
    if (auto it = loadingRes_.find(res); it != loadingRes_.end()) {
        if (cb) it->second.push_back(std::move(cb));
        co_return;
    }
    auto& waiting = loadingRes_[res];
    if (cb) waiting.push_back(std::move(cb));
    // Completion is tied to the read, not to this step, so the waiting callbacks run even when the step's
    // owner is gone before the read finishes.
    auto request = engine::Resources::LoadAsync(res);
    request->OnCompleted([res](const std::shared_ptr<engine::Asset>& asset) { Complete(res, asset); });
    auto loaded = [request] { return request->IsDone(); };
    co_await engine::WaitUntil(loaded);
}

void ResourcesManager::Complete(const std::string& res, const std::shared_ptr<engine::Asset>& asset) {
    // A LoadSync during the read may have cached the path already; that entry stays.
    auto [entry, inserted] = loadedRes_.emplace(res, asset);
    auto it = loadingRes_.find(res);
    if (it == loadingRes_.end()) return;
    auto callbacks = std::move(it->second);
    loadingRes_.erase(it);
    for (auto& cb : callbacks) cb(entry->second);
}

void ResourcesManager::LoadSync(const std::string& res, const Callback& cb) {
    auto it = loadedRes_.find(res);
    if (it == loadedRes_.end()) it = loadedRes_.emplace(res, engine::Resources::Load(res)).first;
    if (cb) cb(it->second);
}

engine::Routine ResourcesManager::LoadTemplate(std::string res, std::shared_ptr<engine::Template>* out) {
    // Shared with the callback: the load may answer after this routine died with its owner.
    struct Answer {
        bool loaded = false;
        std::shared_ptr<engine::Asset> asset;
    };
    auto answer = std::make_shared<Answer>();
    auto done = [answer](const std::shared_ptr<engine::Asset>& a) {
        answer->asset = a;
        answer->loaded = true;
    };
    // Built outside the co_await expression: GCC 12 mishandles non-trivial temporaries inside one.
    engine::Routine load = LoadAsync(std::move(res), done);
    co_await std::move(load);
    // A load joined while under way calls back only when the read completes.
    auto ready = [answer] { return answer->loaded; };
    co_await engine::WaitUntil(ready);
    *out = std::dynamic_pointer_cast<engine::Template>(answer->asset);
}

std::shared_ptr<engine::Template> ResourcesManager::LoadTemplateSync(const std::string& res) {
    std::shared_ptr<engine::Asset> asset;
    LoadSync(res, [&asset](const std::shared_ptr<engine::Asset>& a) { asset = a; });
    return std::dynamic_pointer_cast<engine::Template>(asset);
}

engine::GameObject* ResourcesManager::InstantiateSync(const std::string& res, engine::GameObject* parent,
                                                     const char* who) {
    const std::shared_ptr<engine::Template> templ = LoadTemplateSync(res);
    if (!templ) {
        engine::Log::Error(std::string(who) + ": no template \"" + res + "\"; check the resource path");
        return nullptr;
    }
    return templ->Instantiate(parent);
}

void ResourcesManager::RemoveFromResDic(const std::string& s) { loadedRes_.erase(s); }

void ResourcesManager::RemoveAll() {
    loadedRes_.clear();
    engine::Resources::UnloadUnusedAssets();
}

void ResourcesManager::ResetForTests() {
    loadedRes_.clear();
    loadingRes_.clear();
}

bool ResourcesManager::IsCached(const std::string& res) { return loadedRes_.count(res) > 0; }

bool ResourcesManager::IsLoading(const std::string& res) { return loadingRes_.count(res) > 0; }

std::string ResourcesPathGetter::GetLadderName(int level) {
    if (level < 0 || level >= static_cast<int>(std::size(ladderName))) {
        engine::Log::Warning("No ladder rank " + std::to_string(level) + "; its name is left empty");
        return {};
    }
    return engine::LocalizationTable::Instance().Translate(ladderName[level]);
}

}  // namespace game
