/*
 * Copies the address out of DataCache on each call, keeping none itself.
 */
#include "src/data/player/IPManager.h"

#include "src/data/cache/DataCache.h"

namespace game {

std::string IPManager::GetIP() {
    const auto& ip = DataCache::Instance().IPData;
    return ip ? ip->ip : std::string();
}

}  // namespace game
