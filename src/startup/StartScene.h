#pragma once

namespace game {

// The game's one scene: the UI root with the window manager, the persistent object of the platform services
// (the error-log forwarder), and the start-up object.
class StartScene {
public:
    static constexpr const char* kName = "start";
    static void Register();  // with the engine's scenes; load it with World::LoadScene(kName)
};

}  // namespace game
