#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server_test {

// The game_server program as a child process on a free loopback port. Its output is collected on a thread
// of its own (the test reads it); the address is taken from the line it prints once it listens.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program with `args` and "--port 0"; false with the reason (and its output) in `error` when
    // it exits or does not listen within `limitMs`.
    bool Start(const std::vector<std::string>& args, std::string& error, int limitMs = 10000);
    // Sends `signal` and waits for the exit; answers the exit status (128 + signal when killed).
    int Stop(int signal);

    const std::string& BaseAddress() const { return address_; }  // "http://127.0.0.1:<port>/"
    std::string Output() const;

private:
    void Collect(int fd);

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
    std::string address_;
};

}  // namespace server_test
