#pragma once

#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "src/duel/battle/DuelGame.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/online/OnlineStaging.h"

namespace game {

// The scene controller of the online duel (mode 3), made from "prefab/gamelogic/OneVsOneGame" once the match
// reply is accepted. Creation reseeds the random generator, turns deep-link challenges off, empties the head
// picture and resource caches, puts the shot camera on the main camera and listens on the bus; the first
// frame picks the first shooter and resets the duel state. Behind the loading screen its stage
// (OnlineStaging) builds the arena (scene model, both targets and distance markers, both archers, both
// hands, the first arrow), then the camera flies to the first shooter and the battle window opens. Each
// closed set is uploaded; staying away too long gives the match up. Everything it makes is its child and
// goes with it on "CLOSE_ONEVSONE". Main thread only.
class OneVsOneGame : public DuelGame {
public:
    static constexpr const char* kScenePathPrefix = DuelSteps::kScenePathPrefix;
    static constexpr const char* kOldScenePath = DuelSteps::kOldScenePath;
    static constexpr const char* kBarPath = DuelSteps::kBarPath;
    static constexpr const char* kHandPath = DuelSteps::kHandPath;
    static constexpr const char* kArrowPathPrefix = DuelSteps::kArrowPathPrefix;
    static constexpr const char* kStartFirstMatch = "startFirstMatch";
    static constexpr int kBreakSeconds = 15;  // whole seconds away that give the match up

    int outIndex = 0;
    int enterIndex = 0;
    OnlineStaging staging{*this};

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void NextTurn() override;
    // "battle/upload" for a closed set (1 to 3, 4 the shoot-off) with the player's shots of it. The answer
    // is only logged; it is never retried or waited for.
    static void Onupload(int set);
    // The player stayed away too long: the match is given up as a loss and the controller torn down.
    void ShowBreak();

    // The target model path for the reply's target name: only "Target_" and a known frame kind; nothing
    // (logged) for any other text.
    static std::optional<std::string> TargetPath(const std::string& name);

protected:
    DuelStaging& Stage() override { return staging; }
    // The first match on this phone is marked, then the first shooter drawn (the player, where the reply
    // lets him win).
    void BeginMatch() override;
    // The wind of the reply's set.
    float SetWind() const override;
    void ShowGameWindow() override;

private:
    // After a focus gain; waits two frames for the clock keeper's time away.
    engine::Routine JudgeBreak();
};

}  // namespace game
