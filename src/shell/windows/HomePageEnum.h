#pragma once

namespace game {

// The home window's tabs; the payload of "Msg_HomeShowPage".
enum class HomePageEnum { Inbox = 0, Equip = 1, Match = 2, Shop = 3, Rank = 4 };

const char* ToString(HomePageEnum page);

}  // namespace game
