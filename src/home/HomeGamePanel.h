#pragma once

namespace game {

// The home screen's game panel. For now its shared flags: `showAward`, the social-binding reward of 50 cash
// is due (set from the login reply; the panel grants it with its animation when it starts);
// `isRequstMysteryInfo`, the mystery-shop state has been fetched since the last career win (a career win or a
// newly unlocked arena clears it, so the home screen fetches it again).
class HomeGamePanel {
public:
    static bool showAward;
    static bool isRequstMysteryInfo;
};

}  // namespace game
