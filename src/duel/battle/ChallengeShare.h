#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "src/duel/state/DataPvpData.h"

namespace game {

// Sharing a match as a challenge, the one way both result windows do it: the record is uploaded under the
// busy overlay and, once the server names the challenge, its link goes to the system share sheet. Main
// thread.
class ChallengeShare {
public:
    static constexpr const char* kTitleTerm = "Who will compete with me!";
    static constexpr const char* kTextTerm = "Hit the bullseye, who can beat me in the \"Varnholt™\"!";

    // Uploads `record`. On a "200" reply (its "success" is not looked at) it posts "data_pvp_share", then
    // `shareEvent`, and shares the link; any other reply or a transport error calls `onFailure` with the
    // reply's text for the player (the caller's two-button dialog) and shares nothing. Both outcomes run
    // only while `owner` is alive.
    using Failure = std::function<void(const std::string& error)>;
    static void Share(engine::Handle<engine::Object> owner, const DataPvpData& record, std::string shareEvent,
                      Failure onFailure);

    // The challenge's link: the player's challenge link base, "&race_id=" and the id, "&user_id=" and the
    // sharer's id, both percent-encoded.
    static std::string Link(const std::string& challengeId);
};

}  // namespace game
