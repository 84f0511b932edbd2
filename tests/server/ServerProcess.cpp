#include "tests/server/ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace server_test {

namespace {

constexpr const char* kListening = "game_server: listening on ";

}  // namespace

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Stop(SIGKILL);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, std::string& error) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        error = "no pipe";
        return false;
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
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

bool ChildProcess::WaitForOutput(std::string_view text, int limitMs) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(limitMs),
                      [&] { return closed_ || output_.find(text) != std::string::npos; });
    return output_.find(text) != std::string::npos;
}

void ChildProcess::Collect(int fd) {
    char buffer[4096];
    ssize_t got;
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

int ChildProcess::Reap(int status) {
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int ChildProcess::WaitExit(int limitMs) {
    if (pid_ <= 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Reap(status);
}

int ChildProcess::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    return Reap(status);
}

std::string ChildProcess::Output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

bool ServerProcess::Start(const std::vector<std::string>& args, std::string& error, int limitMs) {
    std::vector<std::string> words = args;
    words.push_back("--port");
    words.push_back("0");
    if (!ChildProcess::Start(GAME_SERVER_PROGRAM, words, {}, error)) return false;
    if (!WaitForOutput(kListening, limitMs)) {
        error = "game_server did not listen:\n" + Output();
        return false;
    }
    const std::string output = Output();
    const size_t start = output.find(kListening) + std::string(kListening).size();
    address_ = output.substr(start, output.find(' ', start) - start);
    return true;
}

}  // namespace server_test
