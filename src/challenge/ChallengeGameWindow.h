#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/AimMarker.h"
#include "src/duel/battle/DuelBattleHud.h"
#include "src/duel/battle/DuelWarnFlash.h"
#include "src/duel/battle/DuelWindPanel.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

struct NetResponse;

// The battle window of a recorded challenge (window ChallengeGame), opened by the challenge's scene
// controller at the end of its opening pan. Besides what every duel's battle window shows (DuelBattleHud) it
// shows the wind (none in a windless set, whose clock starts at once), the low-time warning, the aim mark and
// the pause button, and answers "Msg_WindAnimOver". It listens from RegisterWindowEvent to
// RemoveWindowEvent. The match ends here: after the cups of a set that decided it (once the controller has
// closed the set) or right after the shoot-off's result, the outcome goes to "upload/challenge/result"; a
// success closes the scene and opens ChallengeOver over Bg. The pause dialog lets the player give the match
// up as a lost duel of the record's arena. Main thread only.
class ChallengeGameWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr engine::Vector2 kAimOff{-9999, -9999};

    engine::Color txtblue = engine::Color::FromBytes(0x4f, 0xc3, 0xf7);
    engine::Color txtred = engine::Color::FromBytes(0xe5, 0x39, 0x35);

    void Awake() override;
    void Start() override;
    void Update() override;  // the clock bar follows the controller's clock

    void Init();
    void OnTurnAnimOver();
    void OnSetResAnimOver();
    void OnClickPause();
    // The match is over: the result goes up, once per match.
    void OnSHowFinalRes();
    int FinalResultStarts() const { return finalStarts_; }

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

private:
    void Listen(bool on);
    void ShowTurnAnim(const funmsg::Payload& data);
    void ShowWindAnim(const funmsg::Payload&);
    void OnStartCount(const funmsg::Payload&);
    void OnShoot(const funmsg::Payload&);
    void WarnAnim(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void OnScoreChange(const funmsg::Payload&);
    void OnSetChange(const funmsg::Payload&);
    void ShowScoreAnim(const funmsg::Payload&);
    void ShowShootOffAnim(const funmsg::Payload&);
    void OnFinalRes(const funmsg::Payload&);
    // Posts the result, rebuilt from the match state, under the busy overlay.
    void UploadResult();
    void OnUploadRes(const NetResponse& response);
    // After a successful upload: the scene goes and the result window opens over the background.
    void ShowOver();
    void Quit();
    void OnCancel();

    engine::Handle<engine::GameObject> pause;
    DuelWarnFlash warn_;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelBattleHud hud_{txtblue, txtred};
    bool listening_ = false;
    int finalStarts_ = 0;
};

}  // namespace game
