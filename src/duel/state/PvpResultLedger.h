#pragma once

#include <string>

#include "src/data/records/PvpRewardCondom.h"

namespace game {

// What every accepted online-duel result does to the player's state, whoever uploaded it (the battle
// window, or the login flow re-sending a pending one): the offer switches and their moment, the tenth-result
// attribution count and both balances with their counters at once. Main thread.
class PvpResultLedger {
public:
    // Attribution roles of the counted results: every tenth, and the first ten on the device.
    static constexpr const char* kTenthRole = "pvpTen";
    static constexpr const char* kFirstTenRole = "pvpTenFirst";
    static constexpr int kResultsPerCount = 10;

    static void Apply(const PvpRewardData& data);

    // The pending result (UserData::pvpRecord) after an answered upload, written at once. It leaves the
    // device only once the server has it: `accepted` ("200"), or a refusal saying it is counted already or
    // never can be: "1" (already claimed), "9" (the server cannot take the upload) and "14" (its one-use code
    // is spent, by the upload that counted it). Any other answer keeps it for the next login; "500" (its code
    // did not pass verification) also drops that code, so the next upload fetches a new one. True when the
    // result left.
    static bool SettlePending(bool accepted, const std::string& code);
    static bool Settles(const std::string& code) { return code == "1" || code == "9" || code == "14"; }
    static constexpr const char* kCodeRefused = "500";
    // "totalPvp" counts accepted results modulo 10; each tenth sends the tenth role, the first of them on
    // an installation ("totalPvpCounted" 0) the first-ten role too.
    static void CountResult();
};

}  // namespace game
