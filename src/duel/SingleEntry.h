#pragma once

namespace game {

// The arena entry cell. For now its class-wide flags.
class SingleEntry {
public:
    // True while an entry cell's video button was tapped and its outcome is pending; blocks further taps on
    // entry-cell video buttons. Back to false by the game reset.
    static bool clickedVideo;
    // The cells show their reward view instead of their picture; they follow it on "Msg_RewardStateChange".
    static bool showReward;
};

}  // namespace game
