#pragma once

#include <string>
#include <utility>

namespace game {

// What a server request's callback receives. A small value, copied.
struct NetResponse {
    NetResponse() = default;
    NetResponse(bool isError, std::string error, std::string data, bool netWorkError)
        : NetWorkError(netWorkError), IsError(isError), Error(std::move(error)), Data(std::move(data)) {}

    bool NetWorkError = false;  // no usable answer: transport failure, or an unreadable answer
    bool IsError = false;       // the caller must treat the request as failed
    std::string Error;          // translated text for the player, or empty
    std::string Data;           // the decoded reply JSON text, or empty
};

}  // namespace game
