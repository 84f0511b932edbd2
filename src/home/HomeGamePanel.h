#pragma once

namespace game {

// The home screen's game panel. For now its shared flag: the social-binding reward of 50 cash is due (set
// from the login reply; the panel grants it with its animation when it starts).
class HomeGamePanel {
public:
    static bool showAward;
};

}  // namespace game
