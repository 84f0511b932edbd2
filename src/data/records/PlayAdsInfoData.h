#pragma once

#include <vector>

#include "src/data/records/PlayAdsInfo.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The cross-promotion entries, in server order; nothing is shown while `isOpen` is false.
struct PlayAdsInfoData {
    bool isOpen = false;
    std::vector<PlayAdsInfo> adList;

    void Map(JsonMapper::Reader& r) { r.Field("isOpen", isOpen).Records("adList", adList); }
};

}  // namespace game
