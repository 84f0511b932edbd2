#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/duel/battle/hud/AimMarker.h"
#include "src/duel/battle/hud/DuelBattleHud.h"
#include "src/duel/battle/hud/DuelWindPanel.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// What the battle windows of the online duel, the Wi-Fi duel and the challenge run alike: the hud
// (DuelBattleHud), the wind panel, the aim mark, the pause button, the entry (bars out, fade in, bars in) and
// the exit, and the turn cycle's messages from the wind to the shoot-off: "Msg_ShowWindAnim",
// "Msg_StartCount", "Msg_Shoot" and "Msg_StopCount", "Msg_ScreenBlink", "Msg_AimPos", "Msg_DisableAim",
// "Msg_ScoreChange", "Msg_ShowScoreAnim", "Msg_SetChange" and "Msg_ShowShootOffAnim"; the wind panel's end
// answers with "Msg_WindAnimOver". It listens from RegisterWindowEvent to RemoveWindowEvent; a mode adds its
// own messages in Listen. The banner clips of its Animator end with events calling OnTurnAnimOver and
// OnSetResAnimOver. A mode says whose shot it is, the opponent's arrow, how the last-seconds warning shows,
// what pausing offers and what the decided match starts. Main thread only.
class DuelBattleWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr engine::Vector2 kAimOff{-9999, -9999};

    DuelBattleWindow() : FadeInOutWindow(kFadeSeconds) {}

    engine::Color txtblue = engine::Color::FromBytes(0x4f, 0xc3, 0xf7);
    engine::Color txtred = engine::Color::FromBytes(0xe5, 0x39, 0x35);

    void Awake() override;
    void Update() override;  // the clock bar follows the controller's clock

    void OnTurnAnimOver();
    void OnSetResAnimOver();
    virtual void OnClickPause() = 0;

    // How often the match's result was asked for; it starts only at the first (modes that settle it here).
    int FinalResultStarts() const { return finalStarts_; }

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnBack() override;  // pauses while the window takes input and shows the button

    // Registers (or removes) the shared messages; an override calls this one and adds the mode's own.
    void Listen(bool on) override;
    // The local player shoots this turn: his wind, and the warning shows.
    virtual bool MyShot() const = 0;
    // The opponent's arrow category, once known: his wind is cut by its level-1 record.
    virtual std::optional<int> OpponentArrow() const = 0;
    // The last-seconds warning of the player's turn, on or off (the alarm sounds on either turn).
    virtual void Warn(bool on) = 0;
    // After the clock bar has gone at a release or a run-out clock.
    virtual void AfterShot() {}
    // The match is decided (see DuelBattleHud::SetResultOver).
    virtual void MatchOver() = 0;
    // Where the aim mark is measured from: by default the centre of the safe area.
    virtual std::optional<engine::Vector2> AimOrigin() const { return std::nullopt; }

    // Counts an ask for the result: true at the first, logged with the set points as `window`'s `match` over.
    bool FirstFinalResult(const char* window, const char* match);
    // Seeds the shared random numbers from the wall clock's milliseconds.
    static void SeedRandom();

    // The mode's settings, set in its Awake.
    bool hideWindless = false;      // a windless turn shows no panel and starts the clock at once
    bool overAfterShootOff = true;  // false: the controller announces a shoot-off's end itself

    engine::Handle<engine::GameObject> pause;
    AimMarker marker_;
    DuelWindPanel wind_;
    DuelBattleHud hud_{txtblue, txtred};

private:
    void ShowWindAnim(const funmsg::Payload&);
    void OnStartCount(const funmsg::Payload&);
    void OnShoot(const funmsg::Payload&);
    void OnScreenBlink(const funmsg::Payload& data);
    void OnAimPos(const funmsg::Payload&);
    void OnDisableAim(const funmsg::Payload&);
    void OnScoreChange(const funmsg::Payload&);
    void OnSetChange(const funmsg::Payload&);
    void ShowScoreAnim(const funmsg::Payload&);
    void ShowShootOffAnim(const funmsg::Payload&);

    bool listening_ = false;
    int finalStarts_ = 0;
};

}  // namespace game
