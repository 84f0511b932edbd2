#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace engine {

// An asynchronous load under way. Completes in a later frame, before that frame's Update.
class ResourceRequest {
public:
    bool IsDone() const { return done_; }
    const std::shared_ptr<Asset>& GetAsset() const { return asset_; }  // null when the store had nothing
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void(const std::shared_ptr<Asset>&)> callback);

private:
    friend class Resources;
    std::string path_;
    bool done_ = false;
    std::shared_ptr<Asset> asset_;
    std::vector<std::function<void(const std::shared_ptr<Asset>&)>> callbacks_;
};

// The built-in resource store: templates registered by code, object trees described as data ("<path>.prefab",
// see Prefab.h) and text assets from the project's resources folder. A path is looked up without extension
// ("UIPath" finds "UIPath.json"; text is tried in the order: exact, .json, .txt, .csv, .text, .bytes). Loaded assets stay cached until UnloadUnusedAssets finds nobody else holding
// them. A missing path answers null. An object tree is parsed once and kept in that form while its file is
// unchanged, past UnloadUnusedAssets and Reset (the cache's asset goes; the parsing is not done again). An
// asynchronous load finds, reads and parses its file on a thread of its own. Main thread only.
class Resources {
public:
    static void RegisterTemplate(const std::string& path, std::shared_ptr<Template> templ);
    static void RegisterTemplate(const std::string& path, const std::string& rootName, Template::Builder build);
    static void UnregisterTemplate(const std::string& path);
    // Object trees described as data are read by the object layer (Prefab installs its parser when it is
    // linked in); the store itself only knows text. Without a reader such a path answers null, logged. The
    // reader runs on the asynchronous loads' threads too.
    using TreeReader = std::shared_ptr<Template> (*)(std::string_view text, std::string& error);
    static void SetTreeReader(TreeReader reader);

    static std::shared_ptr<Asset> Load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }
    // A text asset holding one JSON object; nullopt with the reason in `error` when it is missing or is not one.
    static std::optional<nlohmann::json> LoadJsonObject(const std::string& path, std::string& error);
    // A path already cached completes at once; otherwise in the next frame, waiting there for a read still
    // under way.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);

    // Parses every object tree under `folder` of the root (all of them for "") that is not kept yet, on a thread
    // of its own, so that a first load later finds it parsed instead of parsing it in its frame. The trees are
    // kept as they are parsed, in the frames that follow; Reset and SetRoot stop it. A tree that cannot be
    // parsed is left for the load that needs it to report.
    static void PrefetchTrees(const std::string& folder = "");
    static bool PrefetchDone();  // every tree of the last prefetch is kept (true with none under way)

    static void UnloadUnusedAssets();
    static bool IsCached(const std::string& path);
    static size_t StoreReads();  // how many times the store itself was read; tests count loads with it

    static void SetRoot(std::string folder);  // the resources folder; the project's own by default
    static const std::string& Root();

    static void CompletePending();  // frame loop only
    static void Reset();            // drops cache and pending loads; keeps registrations and root
};

}  // namespace engine
