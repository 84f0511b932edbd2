#pragma once

#include <string>

#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The server's current single-player level file: its MD5 digest (hex) and the address it is fetched from.
struct SingleConfigData {
    std::string md5;
    std::string url;

    void Map(JsonMapper::Reader& r) { r.Field("md5", md5).Field("url", url); }
};

// The reply of "singleLevel/config": the header and its `data`.
using SingleConfigNetData = SyncReply<SingleConfigData>;

}  // namespace game
