#pragma once

#include "src/shell/BaseAllSceneSingleton.h"

namespace game {

// The social-network profile requests of the run. Made at start-up; its requests come with the social work.
class FBRequsetManager : public BaseAllSceneSingleton<FBRequsetManager> {};

}  // namespace game
