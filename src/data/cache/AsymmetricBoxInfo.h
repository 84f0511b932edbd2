#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// A box configuration of the recorded-opponent mode, looked up by `id`.
struct AsymmetricBoxInfo {
    int id = 0;
    int cash = 0;
    std::string coin;
    int total = 0;
    int quality = 0;
    int common = 0;
    int rare = 0;
    int legend = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("cash", cash).Field("coin", coin).Field("total", total);
        r.Field("quality", quality).Field("common", common).Field("rare", rare).Field("legend", legend);
    }
};

}  // namespace game
