/*
 * Runs a program with its output and errors sent into one pipe, which a reader thread empties into
 * a string. The mutex guards that string and the closed flag, and the condition variable wakes
 * WaitFor when either changes. The process id and the thread object are used without the lock, so
 * starting, waiting for the exit and stopping belong to one thread.
 */
#include "tests/support/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace testing_support {

ChildProcess::~ChildProcess() {
    // The kill comes before the join because the reader returns only once the pipe's write end has
    // closed. A std::thread destroyed while still joinable would terminate the process.
    if (pid_ > 0) Stop(SIGKILL);
    if (reader_.joinable()) reader_.join();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         std::string& error, const std::vector<std::string>& env) {
    if (pid_ > 0) {
        error = "the previous program still runs";
        return false;
    }
    // The old reader must finish before the reset below, or it could add its last output to the
    // new run's.
    if (reader_.joinable()) reader_.join();
    {
        std::lock_guard lock(mutex_);
        output_.clear();
        closed_ = false;
        status_ = -1;
    }
    int pipes[2];
    if (pipe(pipes) != 0) {
        error = "no pipe";
        return false;
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers refer into the strings of words, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = env;
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);  // the first of a name wins
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, the reader would not see end of file and joining
    // it would hang.
    close(pipes[1]);
    if (spawned != 0) {
        close(pipes[0]);
        pid_ = -1;
        error = "cannot start " + program;
        return false;
    }
    reader_ = std::thread([this, fd = pipes[0]] { Collect(fd); });
    return true;
}

void ChildProcess::Collect(int fd) {
    char buffer[4096];
    ssize_t got;
    // Zero means end of file and a negative result an error; both end the loop. The lock is taken
    // only after read returns, so a silent program does not block Output.
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<size_t>(got));
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool ChildProcess::WaitFor(const std::string& text, int limitMs) {
    std::unique_lock lock(mutex_);
    // The whole output is searched each time, so text split between two reads is still found.
    changed_.wait_for(lock, std::chrono::milliseconds(limitMs),
                      [&] { return closed_ || output_.find(text) != std::string::npos; });
    return output_.find(text) != std::string::npos;
}

int ChildProcess::Reap(int options) {
    if (pid_ <= 0) return status_;
    int status = 0;
    // Under WNOHANG waitpid gives 0 while the program runs, which becomes -1 here and leaves pid_
    // set.
    if (waitpid(pid_, &status, options) != pid_) return -1;
    pid_ = -1;
    // Joining before the status is returned means that the output is complete by then.
    if (reader_.joinable()) reader_.join();
    // A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    status_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return status_;
}

int ChildProcess::WaitExit(int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        const int status = Reap(WNOHANG);
        // The check follows Reap, so even a limit of 0 looks at the program once.
        if (pid_ <= 0 || std::chrono::steady_clock::now() >= end) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int ChildProcess::Stop(int signal) {
    if (pid_ <= 0) return status_;
    kill(pid_, signal);
    // This wait has no limit, so the signal must be one that ends the program.
    return Reap(0);
}

std::string ChildProcess::Output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

}  // namespace testing_support
