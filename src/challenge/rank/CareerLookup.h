#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "src/data/cache/RankCellData.h"
#include "src/data/replies/NetResponse.h"

namespace game {

// The career view behind a tap on a ranking row: the busy overlay, "career/info" for the local player's
// own row or "career/playerInfo" with the row's `user_id`, then the profile window. A transport failure
// offers "Retry" (left, runs `retry`) and "Cancel"; a refusal shows its text with "Continue". The reply is
// dropped when `owner` is gone by then. Main thread.
class CareerLookup {
public:
    static void Open(const RankCellData& row, bool own, engine::Handle<engine::Object> owner,
                     std::function<void()> retry);

private:
    static void OnReply(const NetResponse& response, const RankCellData& row, bool own,
                        const std::function<void()>& retry);
};

}  // namespace game
