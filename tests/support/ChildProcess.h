#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A program of the build as a child process, its standard output and error collected on a thread of its own
// for the test to read and wait on.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False, with the reason in `error`, when the program cannot be started or the previous one still runs.
    // `env` ("NAME=value" each) comes before this process's environment. A new start begins a new output.
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error,
               const std::vector<std::string>& env = {});
    // True once the output holds `text` (or it has already); false when the program closed its output or
    // `limitMs` passed first.
    bool WaitFor(const std::string& text, int limitMs);
    // Waits up to `limitMs` for the program to end by itself; then its exit status (128 + signal when
    // killed), or -1 when it still runs.
    int WaitExit(int limitMs);
    // Sends `signal` and waits for the exit; answers the exit status as WaitExit does.
    int Stop(int signal);
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }  // -1 once it has ended

    std::string Output() const;

private:
    void Collect(int fd);
    int Reap(int options);

    pid_t pid_ = -1;
    int status_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};

}  // namespace testing_support
