#pragma once

namespace game {

// The eight match emojis, in the order of the picker's buttons and of the bubble's sprites; the number is
// what travels on the bus and to the Wi-Fi host.
enum class EmojiEnum { Angry = 0, Fear = 1, GG = 2, Laugh = 3, Look = 4, Praise = 5, Cool = 6, Helpless = 7 };

}  // namespace game
