#pragma once

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace server_test {

// The game_server program as a child process on a free loopback port; the address is taken from the line it
// prints once it listens.
class ServerProcess {
public:
    // Starts the program with `args` and "--port 0"; false with the reason (and its output) in `error` when
    // it exits or does not listen within `limitMs`.
    bool Start(const std::vector<std::string>& args, std::string& error, int limitMs = 10000);
    // Sends `signal` and waits for the exit; answers the exit status (128 + signal when killed).
    int Stop(int signal) { return process_.Stop(signal); }

    const std::string& BaseAddress() const { return address_; }  // "http://127.0.0.1:<port>/"
    std::string Output() const { return process_.Output(); }

private:
    testing_support::ChildProcess process_;
    std::string address_;
};

}  // namespace server_test
