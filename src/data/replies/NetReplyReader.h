#pragma once

#include <map>
#include <string>

#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/dialogs/DialogLook.h"

namespace game {

// How the transport ended, as the reader needs it.
struct NetReply {
    bool transportError = false;  // no HTTP answer (refused, offline, time-out)
    long long status = 0;
    std::string decoded;  // the decoded reply text; read only for status 200
    // NetBaseData::Parse(decoded) when it was read already (off the main thread); null: read it here.
    const std::optional<NetBaseData>* header = nullptr;
};

// Turns one finished request into the caller's NetResponse. Pure: logging and the bus are the caller's.
class NetReplyReader {
public:
    enum class Kind {
        TransportFailure,  // network error, "Connection error"
        NotJson,           // status 200 but no JSON object: network error with the decoded text
        Success,           // one of the success codes
        BreakConnect,      // code "20": no callback, the session is gone
        Refused,           // any other code: the player-facing text, not an error for the transport
        HttpStatus,        // any other HTTP status: error, "Connection error", no data
    };

    struct Reading {
        Kind kind = Kind::TransportFailure;
        NetResponse response;
        std::string code;  // the reply's code when it was read
    };

    static constexpr const char* kConnectionError = DialogLook::kConnectionError;
    static constexpr const char* kBreakConnectCode = "20";

    static bool IsSuccessCode(const std::string& code);
    // `errCode` maps result codes to localisation terms; texts come out translated. `gameServer` false (a
    // Wi-Fi host's reply): "20" is an ordinary refusal, since another phone cannot end the session.
    static Reading Read(const NetReply& reply, const std::map<std::string, std::string>& errCode,
                        bool gameServer = true);
};

}  // namespace game
