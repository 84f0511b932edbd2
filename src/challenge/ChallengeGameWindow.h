#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "src/duel/battle/DuelBattleWindow.h"
#include "src/duel/battle/hud/DuelWarnFlash.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct NetResponse;

// The battle window of a recorded challenge (window ChallengeGame), opened by the challenge's scene
// controller at the end of its opening pan. Besides what every duel's battle window shows (DuelBattleWindow)
// it shows the low-time warning and no wind in a windless set, whose clock starts at once. The match ends
// here: after the cups of a set that decided it (once the controller has closed the set) or right after the
// shoot-off's result, the outcome goes to "upload/challenge/result"; a success closes the scene and opens
// ChallengeOver over Bg. The pause dialog lets the player give the match up as a lost duel of the record's
// arena. Main thread only.
class ChallengeGameWindow : public DuelBattleWindow {
public:
    void Awake() override;
    void Start() override;

    void Init();
    void OnClickPause() override;
    // The match is over: the result goes up, once per match.
    void OnSHowFinalRes();

protected:
    void Listen(bool on) override;

    bool MyShot() const override;
    std::optional<int> OpponentArrow() const override;  // the recorded arrow
    void Warn(bool on) override;
    void MatchOver() override { OnSHowFinalRes(); }
    // Measured from the middle of the screen, whatever the safe area.
    std::optional<engine::Vector2> AimOrigin() const override;

private:
    void ShowTurnAnim(const funmsg::Payload& data);
    void OnFinalRes(const funmsg::Payload&);
    // Posts the result, rebuilt from the match state, under the busy overlay.
    void UploadResult();
    void OnUploadRes(const NetResponse& response);
    // After a successful upload: the scene goes and the result window opens over the background.
    void ShowOver();
    void Quit();
    void OnCancel();

    DuelWarnFlash warn_;
};

}  // namespace game
