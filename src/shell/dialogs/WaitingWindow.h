#pragma once

#include "src/shell/windows/GatedWindow.h"

namespace game {

// The busy overlay (window Waiting), shown while a request runs: opened with UIManager::Show(Waiting, false)
// right before the request, closed with UIManager::Close(Waiting, true, false) once the answer is handled.
// It stays transparent (but in place) until it has been on screen for 1.5 s of game time, then shows. The
// count starts at 0 only when the instance is made: a parked instance that has shown once shows at once on
// every later use. The back key is swallowed.
class WaitingWindow : public GatedWindow {
public:
    WaitingWindow();

    float Count() const { return count_; }
    static constexpr float limite = 1.5f;

    // Runs after the frame's routines, so the enter's opacity reset in the same frame never hides a
    // reused overlay for a frame.
    void LateUpdate() override;

protected:
    engine::Routine EnterAnimatoion() override;
    void OnBack() override {}

private:

    float count_ = 0;  // game seconds on screen, until the limit
};

}  // namespace game
