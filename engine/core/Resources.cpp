#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Pending {
    std::shared_ptr<ResourceRequest> request;
    long long frame;
};

struct ResourceState {
    std::map<std::string, std::shared_ptr<Template>> templates;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<Pending> pending;
    size_t reads = 0;
    std::string root = GAME_RESOURCE_DIR;
    Resources::TreeReader treeReader = nullptr;
};

ResourceState& S() {
    static ResourceState state;
    return state;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

std::shared_ptr<Asset> ReadStore(const std::string& path) {
    ResourceState& s = S();
    ++s.reads;
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    if (!SafeRelative(path)) {
        Log::Warning("Resource path refused: \"" + path + "\"");
        return nullptr;
    }
    // An object tree described as data loads as a template.
    {
        std::filesystem::path file = std::filesystem::path(s.root) / (path + ".prefab");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            if (!s.treeReader) {
                Log::Error("Resource \"" + path + "\" is an object tree; this program reads none");
                return nullptr;
            }
            std::string error;
            auto templ = s.treeReader(ReadWhole(file), error);
            if (!templ) {
                Log::Error("Resource \"" + path + "\" is not a valid object tree: " + error);
                return nullptr;
            }
            templ->SetPath(path);
            return templ;
        }
    }
    for (const char* ext : {"", ".json", ".txt", ".csv", ".text", ".bytes"}) {
        std::filesystem::path file = std::filesystem::path(s.root) / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto asset = std::make_shared<TextAsset>(ReadWhole(file));
        asset->SetPath(path);
        return asset;
    }
    return nullptr;
}

}  // namespace

void ResourceRequest::OnCompleted(std::function<void(const std::shared_ptr<Asset>&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(asset_);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void Resources::RegisterTemplate(const std::string& path, std::shared_ptr<Template> templ) {
    templ->SetPath(path);
    S().templates[path] = std::move(templ);
}

void Resources::RegisterTemplate(const std::string& path, const std::string& rootName, Template::Builder build) {
    RegisterTemplate(path, std::make_shared<Template>(rootName, std::move(build)));
}

void Resources::SetTreeReader(TreeReader reader) { S().treeReader = reader; }

void Resources::UnregisterTemplate(const std::string& path) {
    S().templates.erase(path);
    S().cache.erase(path);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    auto asset = ReadStore(path);
    if (asset) s.cache[path] = asset;
    return asset;
}

std::optional<nlohmann::json> Resources::LoadJsonObject(const std::string& path, std::string& error) {
    auto text = Load<TextAsset>(path);
    if (!text) {
        error = "resource \"" + path + "\" is missing";
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(text->Text(), nullptr, false);
    if (!doc.is_object()) {
        error = "resource \"" + path + "\" is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = path;
    ResourceState& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) {
        request->done_ = true;
        request->asset_ = it->second;
        return request;
    }
    s.pending.push_back(Pending{request, Time::FrameCount()});
    return request;
}

void Resources::CompletePending() {
    ResourceState& s = S();
    const long long frame = Time::FrameCount();
    std::vector<Pending> due;
    std::erase_if(s.pending, [&](Pending& p) {
        if (p.frame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        auto& r = *p.request;
        r.asset_ = Load(r.path_);
        r.done_ = true;
        auto callbacks = std::move(r.callbacks_);
        r.callbacks_.clear();
        for (auto& cb : callbacks) GuardCall("an asynchronous load's completion", [&] { cb(r.asset_); });
    }
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(S().cache, [](const auto& entry) {
        // Templates stay registered; only the cache's own hold is dropped.
        return entry.second.use_count() == 1 || (S().templates.count(entry.first) && entry.second.use_count() == 2);
    });
}

bool Resources::IsCached(const std::string& path) { return S().cache.count(path) > 0; }

size_t Resources::StoreReads() { return S().reads; }

void Resources::SetRoot(std::string folder) { S().root = std::move(folder); }

const std::string& Resources::Root() { return S().root; }

void Resources::Reset() {
    S().cache.clear();
    S().pending.clear();
    S().reads = 0;
}

}  // namespace engine
