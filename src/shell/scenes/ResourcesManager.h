#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Routine.h"

namespace game {

// One process-wide cache of assets loaded by path. A path is read from the store once until the cache is
// emptied; overlapping asynchronous loads of one path share one read. A path the store has nothing under is
// cached as an empty reference. Main thread only.
class ResourcesManager {
public:
    using Callback = std::function<void(const std::shared_ptr<engine::Asset>&)>;

    // The returned step is run by the caller on one of its own components. `cb` may run before the step is
    // first resumed; a request joining a load already under way ends at once and is called back with it.
    static engine::Routine LoadAsync(std::string res, Callback cb);
    template <class T>
    static engine::Routine LoadAsync(std::string res, std::function<void(const std::shared_ptr<T>&)> cb) {
        Callback typed;
        if (cb) typed = [cb](const std::shared_ptr<engine::Asset>& a) { cb(std::dynamic_pointer_cast<T>(a)); };
        return LoadAsync(std::move(res), std::move(typed));
    }

    // Loads at once and calls back before returning.
    static void LoadSync(const std::string& res, const Callback& cb);

    // A step that loads `res` as LoadAsync does and ends with its object template in `*out`, null when the
    // resource yields none. `out` must outlive the step.
    static engine::Routine LoadTemplate(std::string res, std::shared_ptr<engine::Template>* out);
    // The same at once.
    static std::shared_ptr<engine::Template> LoadTemplateSync(const std::string& res);
    // A new tree of that template under `parent`; null, logged for `who`, when `res` is no template.
    static engine::GameObject* InstantiateSync(const std::string& res, engine::GameObject* parent,
                                               const char* who);

    static void RemoveFromResDic(const std::string& s);
    // Forgets every cached asset and lets the engine unload what nobody holds. Loads under way still finish.
    static void RemoveAll();

    static void ResetForTests();  // also forgets loads under way
    static bool IsCached(const std::string& res);
    static bool IsLoading(const std::string& res);

private:
    static void Complete(const std::string& res, const std::shared_ptr<engine::Asset>& asset);

    static inline std::map<std::string, std::shared_ptr<engine::Asset>> loadedRes_;
    static inline std::map<std::string, std::vector<Callback>> loadingRes_;
};

// The ladder rank enumeration's display names and the paths of rank and chest art.
class ResourcesPathGetter {
public:
    // Localisation terms of the seven ladder ranks, by level.
    static constexpr const char* ladderName[] = {"Beginner",          "Junior Archer", "Intermediate Archer",
                                                 "Senior Archer",     "Professional Archer",
                                                 "Expert Archer",     "Top Archer"};
    // The translated rank name; a level outside 0..6 answers empty text with a warning.
    static std::string GetLadderName(int level);
    static std::string GetLadderIcon(int level) { return "ladder/ladder_" + std::to_string(level); }
    static std::string GetLadderFrame(int level) { return "head/head_frame_" + std::to_string(level); }
    static std::string GetLadderHead(int level) { return "head/head_" + std::to_string(level + 16); }
    static std::string GetChestPathByQuality(int q) { return "chest/ui_chest_" + std::to_string(q + 2); }
    static std::string GetChestOpenPathByQuality(int q) { return GetChestPathByQuality(q) + "_open"; }
};

}  // namespace game
