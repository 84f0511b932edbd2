#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/state/PvpResultLedger.h"

namespace game {

// What follows an accepted login, on the login window's object: the upload of a match result left pending
// on the device, then the entry into the game (a challenge from the deep link that opened the app, the
// flag choice of a player without a nation, the home screen, or the tutorial).
//
// The pending result ("pvp_" + user id + ".txt", UserData::pvpRecord) leaves the device only once the
// server has it (PvpResultLedger::SettlePending); a failed request for the code or the upload keeps it for
// the next login too. A code request
// that is answered with a refusal counts as failed too: an upload without a code is refused. Main thread.
class LoginEntry : public engine::Component {
public:
    static constexpr const char* kUploadPath = "battle/result/upload";
    static constexpr const char* kTenthRole = PvpResultLedger::kTenthRole;
    static constexpr const char* kFirstTenRole = PvpResultLedger::kFirstTenRole;

    void RestorePvpLogic();
    void EnterLogic();

private:
    using Step = void (LoginEntry::*)();
    // `step` of this part, run only while the part lives (dialog buttons act after it may have gone).
    std::function<void()> Later(Step step);
    void AskAgain(const std::string& content, const char* left, const char* right, Step onLeft, Step onRight);
    static std::string ErrorText(const NetResponse& response);

    void RequestCode();
    void OnGetVertificationCode(const NetResponse& response);
    void UploadPvp();
    void OnUploadRes(const NetResponse& response);
    void ChallengeLogic();
    void OnGetChallengeData(const NetResponse& response);
    void EnterChallenge();
    void OnClickGiveupChallenge();
    // Entry steps after the challenge: the flag choice, the home screen or the tutorial. Giving up a
    // challenge keeps the login window cached and closes the windows without animation.
    void EnterGame(bool gaveUp);
};

}  // namespace game
