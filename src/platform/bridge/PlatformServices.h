#pragma once

namespace game {

// The platform seams together: the native layer, the ad-mediation SDK, the analytics, attribution, crash,
// push, local-notification, link-opener and social-network services, each with its own Instance() and
// SetInstance(). Main thread.
class PlatformServices {
public:
    // Puts a fresh desktop implementation behind every seam (test fixtures, and a program restart).
    static void ResetToDesktop();
};

}  // namespace game
