#pragma once

namespace game {

// The arena entry cell. For now only its video-click guard, which the ad layer releases.
class SingleEntry {
public:
    // True while an entry cell's video button was tapped and its outcome is pending; blocks further taps on
    // entry-cell video buttons. Back to false by the game reset.
    static bool clickedVideo;
};

}  // namespace game
