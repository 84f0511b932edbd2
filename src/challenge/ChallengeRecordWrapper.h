#pragma once

#include <string>

#include "src/data/JsonMapper.h"

namespace game {

// The challenge-history reply, kept whole. The history rows join with the challenge work.
struct ChallengeRecordWrapper {
    std::string code;

    void Map(JsonMapper::Reader& r) { r.Field("code", code); }
};

}  // namespace game
