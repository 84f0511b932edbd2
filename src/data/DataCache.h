#pragma once

#include <optional>

#include "src/data/IpData.h"

namespace game {

// What the game server and its neighbours have sent during this run, in memory only. For now the address
// lookup; the server records join it with the data-cache work. One instance; main thread.
class DataCache {
public:
    static DataCache& Instance();

    std::optional<IpData> IPData;  // the last successful address lookup; kept for the whole run
};

}  // namespace game
