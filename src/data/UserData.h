#pragma once

#include <string>

namespace game {

// The player's record. For now the identity the server client sends; the login reply, balances and the
// per-user records join it with the player-record work. One instance; main thread.
class UserData {
public:
    static UserData& GetInstance();

    std::string user_id;        // the player's server id; empty until the first login
    std::string facebook_name;  // display name
    std::string connection_id;  // assigned by the last login reply
    std::string Age = "null";
    std::string Email = "null";
    std::string GpsAdid = "null";      // Google advertising id
    std::string Adid = "null";         // attribution id
    std::string Idfa = "null";         // iOS advertising id
    std::string signalId = "null";     // push player id
    std::string signalToken = "null";  // push token
};

}  // namespace game
