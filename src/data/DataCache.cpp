#include "src/data/DataCache.h"

#include "src/shell/GameSingletons.h"

namespace game {

DataCache& DataCache::Instance() {
    static DataCache* instance = [] {
        auto* cache = new DataCache();
        GameSingletons::OnReset([cache] { *cache = DataCache(); });
        return cache;
    }();
    return *instance;
}

}  // namespace game
