#pragma once

#include "engine/core/Routine.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/online/PvpOutcomeWindow.h"

namespace game {

// The give-up window: the player left the match, the opponent takes the prize. Its first frame puts up the
// busy overlay for the result upload, whose answer OnUpload takes; its entry reports the arena's failed
// progression and slides the opponent's panel in. The back key does nothing. Main thread.
class PvpGiveupWindow : public PvpOutcomeWindow {
public:
    static constexpr float kSlideDelay = 0.6f;

    bool uploaded = false;

    void Start() override;
    void OnUpload(const NetResponse& response);

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnBack() override {}
};

}  // namespace game
