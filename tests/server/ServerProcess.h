#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace server_test {

// A program of the project as a child process, its standard output and error collected on a thread of its
// own (the test reads them). Killed at destruction if still running.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` with `args`, this process's environment plus `env` ("NAME=value" each); false with
    // the reason in `error` when it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& env, std::string& error);
    // True once the output holds `text`; false when the program closes its output first or `limitMs` runs out.
    bool WaitForOutput(std::string_view text, int limitMs);
    // Waits up to `limitMs` for the exit; answers the exit status (128 + signal when killed), -1 if it still
    // runs or never started.
    int WaitExit(int limitMs);
    // Sends `signal` and waits for the exit; answers the exit status as WaitExit does.
    int Stop(int signal);
    std::string Output() const;

private:
    void Collect(int fd);
    int Reap(int status);

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

// The game_server program on a free loopback port; the address is taken from the line it prints once it
// listens.
class ServerProcess : public ChildProcess {
public:
    // Starts the program with `args` and "--port 0"; false with the reason (and its output) in `error` when
    // it exits or does not listen within `limitMs`.
    bool Start(const std::vector<std::string>& args, std::string& error, int limitMs = 10000);

    const std::string& BaseAddress() const { return address_; }  // "http://127.0.0.1:<port>/"

private:
    std::string address_;
};

}  // namespace server_test
