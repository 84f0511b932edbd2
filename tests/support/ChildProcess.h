#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A program of the build as a child process, its standard output and error collected on a thread of its
// own for the test to read. The destructor kills a child still running.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False, with the reason in `error`, when the program cannot be started. `env` ("NAME=value" each) comes
    // before this process's environment.
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error,
               const std::vector<std::string>& env = {});
    // Waits until `done` holds for the output so far, the child closes its output, or `limit` passes;
    // answers `done` of the output then.
    bool WaitForOutput(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds limit);
    // Sends `signal` and waits for the exit; answers the exit status (128 + signal when killed), -1 when
    // not running.
    int Stop(int signal);
    // Waits up to `limit` for the child to exit by itself; its exit status as Stop's, or -1 on time-out
    // (the child keeps running).
    int Wait(std::chrono::milliseconds limit);
    std::string Output() const;

private:
    void Collect(int fd);
    int Reap(int options);  // waitpid; -1 while running

    pid_t pid_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

}  // namespace testing_support
