#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace game {

// Developer frame-rate counter, placed in a scene by hand. Counts frames against real time and recomputes
// the rate at most every 0.2 s. Its label is state for the drawing back end's immediate-mode overlay pass.
// Main thread only.
class FPSDisplayer : public engine::Component {
public:
    struct GuiLabel {
        engine::Rect rect;  // screen pixels, measured from the top-left corner
        int fontSize = 0;
        engine::Color color;
        std::string text;
    };

    float FPS() const { return m_FPS; }
    // What the overlay draws this frame: "FPS: " and the rate with one decimal, red, size 50, 300 x 300 px
    // at 70 % of the screen width on the top edge.
    GuiLabel Label() const;

    void Awake() override;  // asks for 60 frames a second
    void Start() override;
    void Update() override;

private:
    double m_LastUpdateShowTime = 0;     // real seconds since start-up
    float m_UpdateShowDeltaTime = 0.2f;  // real seconds between rate updates
    int m_FrameUpdate = 0;               // frames counted since the last update
    float m_FPS = 0;
};

}  // namespace game
