#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/platform/ads/InterstitialCondition.h"
#include "src/platform/ads/LocalOperationData.h"

namespace game {

// Decides when an interstitial is shown. It keeps the server's rules for the player's country and the
// player's daily counters (OpData, written to "/op_" + user id + ".txt" at every change), and answers yes
// only when a rule for the asked situation passes and the ad centre holds a loaded interstitial; never for
// ad-free buyers or paying players, never before the rules have arrived. A "path" is a situation opened by
// Begin and served at most once; page switches are tested without one. A counter belongs to the day of the
// record: a change on a new day starts the new day first and then counts. Static only; main thread.
class InterstitialController {
public:
    static constexpr const char* JoinArena = "join_arena";
    static constexpr const char* SingleGame = "single_game";
    static constexpr const char* PageSwitch = "page_switch";

    static int CurrentSwitchId;           // the page-switch id counted last; -1 before one
    static std::string CurrentBeginPath;  // the situation of the path opened last
    // The 1-based arena of the online match counted last, the key of "join_arena" rules.
    static int pvpEntry;
    static std::vector<InterstitialCondition> AllConditions;  // every country's rules, as the server sent
    static std::vector<InterstitialCondition> MyConditions;   // the player's country's, in server order
    static std::optional<LocalOperationData> OpData;          // none until the login reply is handled

    // Today's record of the logged-in player: the stored one when it is of today's date, else a fresh one
    // (a missing, damaged or older record is logged). Writes nothing.
    static void ReadRecord();
    // The record as compact JSON, replacing the file; a failure is logged and the record stays in memory.
    static void WriteRecord();
    // Starts a new day when the record's date is over, then writes the record.
    static void ReFresh();
    // Keeps the rules whose country is exactly the player's; from now on questions are answered.
    static void SelectCondition();

    // The callers' counters: each starts a new day first when the record's date is over, counts, and
    // writes. A count outside the record's arrays is refused with a log line.
    static void CountJoinArena(int arena);  // also makes `arena` the key of "join_arena" rules
    static void CountSingleGame();
    static void CountPageSwitch(int id);  // also sets CurrentSwitchId
    // A page switch of the lobby: counted, then the interstitial when the rules allow one.
    static void SwitchPage(int id);

    static void Begin(const std::string& situation);
    static void End();
    static void CostCashOpen();      // the player paid cash at the end of the path: no interstitial
    static void RewardVideoShown();  // closes the path, clears the page switches, counts the video
    static void ResetSwitch();

    static bool ShouldShowInterstitial(const std::string& situation);
    static bool ShouldShow(const InterstitialCondition& con);
    // Books the interstitial (path closed, page switches cleared, counted) and shows it.
    static void Show();

    static void Reset();

private:
    static bool NewDayIfOver();
    static void NewDay();

    static bool started_;     // a path is open
    static bool shouldShow_;  // the open path has not been served yet
    static bool selected_;    // the rules have arrived and been filtered
};

}  // namespace game
