#pragma once

namespace game {

// The device's vibration motor, through the native layer (a desktop logs the call). Main thread.
class Vibration {
public:
    // One short buzz.
    static void Vibrate();
};

}  // namespace game
