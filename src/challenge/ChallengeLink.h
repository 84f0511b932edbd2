#pragma once

#include <string>

namespace game {

// Taking up a challenge that an opened link names: the fetched record is checked and kept as the recorded
// opponent, then the duel state is set for the match against it. The login flow calls these, in this
// order. Main thread.
class ChallengeLink {
public:
    // The "challenge/info" reply text. A "code" other than "200", a record that does not read, or one that
    // cannot be played (DataPvpData::Refusal) is refused with a log line: false, and the login goes on as
    // without a link. Otherwise the record becomes OneVsOneGameConfig::oppRecordData with equipment this
    // phone lacks replaced by the first of its kind: true. The pending link is cleared either way.
    static bool TakeRecord(const std::string& replyText);

    // The match against the taken record: "data_pvp_challenge", mode 5, the record's arena as the current
    // one. False, changing nothing, without a taken record.
    static bool Enter();
};

}  // namespace game
