#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// A reply of the common header and its record under "data". A member missing from the reply keeps its
// default.
template <class D>
struct DataReply {
    std::string code = "200";
    std::string success = "true";
    D data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
