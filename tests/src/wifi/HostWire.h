#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game::host_wire {

// One raw exchange with the hosting phone: what came back before the server closed (empty when it wrote
// nothing), and whether the close came before our own 5 s read limit.
struct Exchange {
    bool connected = false;
    bool closed = false;
    std::string response;

    int Status() const;
    std::string Header(const std::string& name) const;
    std::string Body() const;
    // The reply decoded and parsed; null when nothing came back, discarded when it is not JSON.
    nlohmann::json Json() const;
    bool Answered() const { return Status() != 0; }
};

// A connected socket, sent from `from` when it is given (a stranger at 127.0.0.2), or -1.
int Connect(const std::string& address, int port, const std::string& from = "");

// A request of `method` with `body` as it is.
Exchange Request(const std::string& method, int port, const std::string& target, const std::string& body,
                 const std::string& address = "127.0.0.1", const std::string& from = "");
// A POST of `body` as it is.
Exchange Post(int port, const std::string& target, const std::string& body,
              const std::string& address = "127.0.0.1", const std::string& from = "");

// A POST of `json` as the phones send it: "data=" and the encoded text.
Exchange PostEncoded(int port, const std::string& target, const std::string& json,
                     const std::string& from = "");

}  // namespace game::host_wire
