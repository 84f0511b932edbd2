#pragma once

namespace game {

// The home screen's game panel. For now its shared flags: `showAward`, the social-binding reward of 50 cash
// is due (set from the login reply; the panel grants it with its animation when it starts);
// `isRequstMysteryInfo`, the mystery-shop state has been fetched since the last career win (a career win or a
// newly unlocked arena clears it, so the home screen fetches it again); `isRequstRankInfo`, an arena match
// has been entered since the home screen last entered, so its next enter fetches both rankings again.
class HomeGamePanel {
public:
    static bool showAward;
    static bool isRequstMysteryInfo;
    static bool isRequstRankInfo;
};

}  // namespace game
