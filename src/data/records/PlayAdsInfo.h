#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One cross-promotion entry: the promoted item's name, its picture address, the address a tap opens and
// the address requested when it is shown. The downloaded picture is kept by the cross-promotion work.
struct PlayAdsInfo {
    std::string type;
    std::string image;
    std::string deepLink;
    std::string impressionLink;

    void Map(JsonMapper::Reader& r) {
        r.Field("type", type).Field("image", image).Field("deepLink", deepLink);
        r.Field("impressionLink", impressionLink);
    }
};

}  // namespace game
