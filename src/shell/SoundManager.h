#pragma once

#include "src/shell/BaseAllSceneSingleton.h"

namespace game {

// Sound switches, the clip cache and the music channels, for the whole run. Made at start-up; its sound
// messages and switches come with the sound work.
class SoundManager : public BaseAllSceneSingleton<SoundManager> {};

}  // namespace game
