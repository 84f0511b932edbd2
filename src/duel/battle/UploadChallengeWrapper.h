#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

struct UploadChallenge {
    std::string challenge_id;

    void Map(JsonMapper::Reader& r) { r.Field("challenge_id", challenge_id); }
};

// The reply of a shared-match upload: the new challenge's id.
struct UploadChallengeWrapper {
    std::string code;
    std::string success;
    UploadChallenge data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
