#pragma once

#include "engine/core/Application.h"

namespace game {

// Which platform the game runs on; the desktop build reports "Other".
inline bool OnDesktop() { return engine::Application::Platform() == engine::RuntimePlatform::Other; }
inline bool OnAndroid() { return engine::Application::Platform() == engine::RuntimePlatform::Android; }
inline bool OnIOS() { return engine::Application::Platform() == engine::RuntimePlatform::IPhone; }

}  // namespace game
