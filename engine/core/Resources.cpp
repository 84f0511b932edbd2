#include "engine/core/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Where a path lives in the resources folder. Filesystem only: safe on any thread.
struct Located {
    enum class Kind { None, Tree, Text } kind = Kind::None;
    fs::path file;
    fs::file_time_type stamp{};
    std::uintmax_t size = 0;

    bool SameFile(const Located& other) const {
        return kind == other.kind && file == other.file && stamp == other.stamp && size == other.size;
    }
};

Located Locate(const std::string& root, const std::string& path) {
    Located at;
    auto found = [&](fs::path file, Located::Kind kind) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return false;
        at.kind = kind;
        at.stamp = fs::last_write_time(file, ec);
        at.size = fs::file_size(file, ec);
        at.file = std::move(file);
        return true;
    };
    // An object tree described as data loads as a template.
    if (found(fs::path(root) / (path + ".prefab"), Located::Kind::Tree)) return at;
    for (const char* ext : {"", ".json", ".txt", ".csv", ".text", ".bytes"}) {
        if (found(fs::path(root) / (path + ext), Located::Kind::Text)) return at;
    }
    return at;
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A tree read from its file once, kept in its parsed form while the file stays the same: emptying the cache
// drops the assets, not the work of parsing them again.
struct KeptTree {
    Located at;
    std::shared_ptr<Template> templ;
};

// One read of the store, done wherever the caller runs it: its result, or the error to log on the main thread.
struct StoreRead {
    Located at;
    std::shared_ptr<Asset> asset;
    bool keep = false;        // a tree parsed now, to be kept
    bool useKept = false;     // the kept tree still matches the file
    std::string error;
};

StoreRead ReadLocated(const std::string& root, const std::string& path, const Located* kept,
                      Resources::TreeReader reader) {
    StoreRead read;
    read.at = Locate(root, path);
    if (read.at.kind == Located::Kind::None) return read;
    if (read.at.kind == Located::Kind::Text) {
        auto asset = std::make_shared<TextAsset>(ReadWhole(read.at.file));
        asset->SetPath(path);
        read.asset = std::move(asset);
        return read;
    }
    if (kept && kept->SameFile(read.at)) {
        read.useKept = true;
        return read;
    }
    if (!reader) {
        read.error = "Resource \"" + path + "\" is an object tree; this program reads none";
        return read;
    }
    std::string error;
    auto templ = reader(ReadWhole(read.at.file), error);
    if (!templ) {
        read.error = "Resource \"" + path + "\" is not a valid object tree: " + error;
        return read;
    }
    templ->SetPath(path);
    read.asset = std::move(templ);
    read.keep = true;
    return read;
}

struct Pending {
    std::shared_ptr<ResourceRequest> request;
    long long frame;
    std::future<StoreRead> read;  // invalid when the request needs no read (a registered template)
};

// Object trees parsed ahead of their first load, on a thread of its own: handed to the main thread as they
// are parsed, and dropped if the root changed meanwhile.
struct TreePrefetch {
    std::string root;
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::vector<std::pair<std::string, StoreRead>> parsed;  // under mutex
    bool finished = false;                                  // under mutex
};

struct PrefetchRun {
    std::shared_ptr<TreePrefetch> job;
    std::future<void> thread;

    void Stop() {
        if (!job) return;
        job->stop = true;
        thread.wait();
        job.reset();
    }
};

// The paths (without extension, relative to `root`) of every object tree under `root`/`folder`.
std::vector<std::string> TreePaths(const std::string& root, const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    const fs::path base(root);
    for (fs::recursive_directory_iterator it(base / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".prefab") continue;
        std::string relative = it->path().lexically_relative(base).replace_extension().generic_string();
        if (!relative.empty()) paths.push_back(std::move(relative));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

struct ResourceState {
    ~ResourceState() { prefetch.Stop(); }

    std::map<std::string, std::shared_ptr<Template>> templates;
    std::map<std::string, KeptTree> trees;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<Pending> pending;
    size_t reads = 0;
    std::string root = GAME_RESOURCE_DIR;
    Resources::TreeReader treeReader = nullptr;
    PrefetchRun prefetch;
};

ResourceState& Stores() {
    static ResourceState state;
    return state;
}

bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// Main thread: logs the read's error, keeps a newly parsed tree and answers the asset.
std::shared_ptr<Asset> Settle(const std::string& path, StoreRead read) {
    ResourceState& s = Stores();
    if (!read.error.empty()) Log::Error(read.error);
    if (read.useKept) {
        auto it = s.trees.find(path);
        if (it != s.trees.end()) return it->second.templ;
        // Dropped while the read ran (the root was changed): parse it after all.
        return Settle(path, ReadLocated(s.root, path, nullptr, s.treeReader));
    }
    if (read.keep) {
        auto templ = std::static_pointer_cast<Template>(read.asset);
        s.trees[path] = KeptTree{read.at, templ};
    } else if (read.at.kind != Located::Kind::Tree) {
        s.trees.erase(path);
    }
    return read.asset;
}

const Located* KeptFile(const std::string& path) {
    auto it = Stores().trees.find(path);
    return it == Stores().trees.end() ? nullptr : &it->second.at;
}

std::shared_ptr<Asset> ReadStore(const std::string& path) {
    ResourceState& s = Stores();
    ++s.reads;
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    if (!SafeRelative(path)) {
        Log::Warning("Resource path refused: \"" + path + "\"");
        return nullptr;
    }
    return Settle(path, ReadLocated(s.root, path, KeptFile(path), s.treeReader));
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
    Stores().templates[path] = std::move(templ);
}

void Resources::RegisterTemplate(const std::string& path, const std::string& rootName, Template::Builder build) {
    RegisterTemplate(path, std::make_shared<Template>(rootName, std::move(build)));
}

void Resources::SetTreeReader(TreeReader reader) { Stores().treeReader = reader; }

void Resources::UnregisterTemplate(const std::string& path) {
    Stores().templates.erase(path);
    Stores().cache.erase(path);
}

std::shared_ptr<Asset> Resources::Load(const std::string& path) {
    ResourceState& s = Stores();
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
    ResourceState& s = Stores();
    if (auto it = s.cache.find(path); it != s.cache.end()) {
        request->done_ = true;
        request->asset_ = it->second;
        return request;
    }
    Pending pending{request, Time::FrameCount(), {}};
    if (!s.templates.count(path) && SafeRelative(path)) {
        // The file is found, read and parsed on a thread of its own while frames go on.
        ++s.reads;
        std::optional<Located> kept;
        if (const Located* at = KeptFile(path)) kept = *at;
        pending.read = std::async(std::launch::async, [root = s.root, path, kept, reader = s.treeReader] {
            return ReadLocated(root, path, kept ? &*kept : nullptr, reader);
        });
    }
    s.pending.push_back(std::move(pending));
    return request;
}

void Resources::PrefetchTrees(const std::string& folder) {
    ResourceState& s = Stores();
    s.prefetch.Stop();
    if (!s.treeReader || !(folder.empty() || SafeRelative(folder))) return;
    std::set<std::string> kept;
    for (const auto& entry : s.trees) kept.insert(entry.first);
    auto job = std::make_shared<TreePrefetch>();
    job->root = s.root;
    s.prefetch.job = job;
    s.prefetch.thread =
        std::async(std::launch::async, [job, folder, kept = std::move(kept), reader = s.treeReader] {
            for (const std::string& path : TreePaths(job->root, folder)) {
                if (job->stop) break;
                if (kept.count(path)) continue;
                StoreRead read = ReadLocated(job->root, path, nullptr, reader);
                if (!read.keep) continue;  // a broken tree is reported by the load that needs it
                std::lock_guard lock(job->mutex);
                job->parsed.emplace_back(path, std::move(read));
            }
            std::lock_guard lock(job->mutex);
            job->finished = true;
        });
}

bool Resources::PrefetchDone() {
    const PrefetchRun& run = Stores().prefetch;
    if (!run.job) return true;
    std::lock_guard lock(run.job->mutex);
    return run.job->finished && run.job->parsed.empty();
}

void Resources::CompletePending() {
    ResourceState& s = Stores();
    if (s.prefetch.job) {
        std::vector<std::pair<std::string, StoreRead>> parsed;
        bool finished = false;
        {
            std::lock_guard lock(s.prefetch.job->mutex);
            parsed.swap(s.prefetch.job->parsed);
            finished = s.prefetch.job->finished;
        }
        // A tree a load parsed meanwhile stays as it is.
        if (s.prefetch.job->root == s.root) {
            for (auto& [path, read] : parsed) {
                if (s.trees.count(path) || s.templates.count(path)) continue;
                s.trees[path] = KeptTree{read.at, std::static_pointer_cast<Template>(read.asset)};
            }
        }
        if (finished) s.prefetch.Stop();
    }
    const long long frame = Time::FrameCount();
    std::vector<Pending> due;
    std::erase_if(s.pending, [&](Pending& p) {
        if (p.frame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        auto& r = *p.request;
        if (auto it = s.cache.find(r.path_); it != s.cache.end()) {
            r.asset_ = it->second;  // a synchronous load of the path came first
            if (p.read.valid()) p.read.wait();
        } else if (p.read.valid()) {
            // A read still running when its frame comes is waited for, so a load completes in the next
            // frame however long its file takes; the main thread idles meanwhile rather than parsing.
            r.asset_ = Settle(r.path_, p.read.get());
            if (r.asset_) s.cache[r.path_] = r.asset_;
        } else {
            r.asset_ = Load(r.path_);
        }
        r.done_ = true;
        auto callbacks = std::move(r.callbacks_);
        r.callbacks_.clear();
        for (auto& cb : callbacks) GuardCall("an asynchronous load's completion", [&] { cb(r.asset_); });
    }
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(Stores().cache, [](const auto& entry) {
        // Registered templates and kept trees stay; only the cache's own hold is dropped.
        long holds = 1;
        if (auto it = Stores().templates.find(entry.first);
            it != Stores().templates.end() && it->second == entry.second)
            ++holds;
        if (auto it = Stores().trees.find(entry.first);
            it != Stores().trees.end() && it->second.templ == entry.second)
            ++holds;
        return entry.second.use_count() <= holds;
    });
}

bool Resources::IsCached(const std::string& path) { return Stores().cache.count(path) > 0; }

size_t Resources::StoreReads() { return Stores().reads; }

void Resources::SetRoot(std::string folder) {
    Stores().prefetch.Stop();
    Stores().root = std::move(folder);
    Stores().trees.clear();
}

const std::string& Resources::Root() { return Stores().root; }

void Resources::Reset() {
    Stores().prefetch.Stop();
    Stores().cache.clear();
    Stores().pending.clear();
    Stores().reads = 0;
}

}  // namespace engine
