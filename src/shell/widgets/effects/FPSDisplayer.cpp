/*
 * Counts Update calls against the real-time clock and recomputes the rate once enough time has
 * passed since the last update. Label only formats the stored rate.
 */
#include "src/shell/widgets/effects/FPSDisplayer.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace game {

void FPSDisplayer::Awake() { engine::Application::SetTargetFrameRate(60); }

void FPSDisplayer::Start() { m_LastUpdateShowTime = engine::Time::RealtimeSinceStartup(); }

void FPSDisplayer::Update() {
    ++m_FrameUpdate;
    const double now = engine::Time::RealtimeSinceStartup();
    const double passed = now - m_LastUpdateShowTime;
    if (passed < m_UpdateShowDeltaTime) return;
    // Divides by the time that really passed, not by the nominal interval: 13 frames in 0.26 s
    // give 50.0.
    m_FPS = static_cast<float>(m_FrameUpdate / passed);
    m_FrameUpdate = 0;
    m_LastUpdateShowTime = now;
}

FPSDisplayer::GuiLabel FPSDisplayer::Label() const {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", m_FPS);
    return GuiLabel{{0.7f * static_cast<float>(engine::Screen::Width()), 0, 300, 300},
                    50,
                    engine::Color::Red(),
                    std::string("FPS: ") + rate};
}

}  // namespace game
