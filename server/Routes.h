#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "server/GameCall.h"

namespace server {

// Who may send a request: anyone (the build, announcement and login requests), or a logged-in player whose
// "user_id" and "connection_id" are the ones the server handed out at the last login.
enum class Access { Public, Player };

// Answers the reply's `data` (null: a reply of the header only), or throws Refusal.
using Handler = nlohmann::json (*)(GameCall& call);

// One row of the request catalogue: the game's relative path and how the server answers it.
struct Route {
    const char* path;
    Access access;
    Handler handler;
};

// Handlers several areas share: the fixed answer of resources/server/replies.json for the call's path, and
// an upload a real server keeps for its operators (stored as it came, answered with the header).
nlohmann::json FixedReply(GameCall& call);
nlohmann::json KeepUpload(GameCall& call);
// Whether the player bought the career bonus (economy "/mystery/bonusProduct"), which its claims need.
bool CareerBonusBought(GameCall& call);

// The rows by area; GameService joins them into one table.
std::vector<Route> SessionRoutes();  // login, build information, logs and uploads
std::vector<Route> ProfileRoutes();  // profile, country, equipment
std::vector<Route> ShopRoutes();     // currencies and store purchases
std::vector<Route> BoxRoutes();  // box slots, free and master boxes, themed boxes, card packs, mystery shop
std::vector<Route> RewardRoutes();  // daily, bonus, wheels, videos, stars and the one-off gifts
std::vector<Route> MailRoutes();
std::vector<Route> LevelRoutes();  // career progress
std::vector<Route> MatchRoutes();  // arenas, matches, hunting, challenges, rankings, the Wi-Fi result
// Not the game's: the fake partner platform of the partner channel (CD-key redemption), which its native
// layer asks and the tests script; the game server checks its answers.
std::vector<Route> PartnerRoutes();

}  // namespace server
