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

ServerProcess::~ServerProcess() {
    if (pid_ > 0) Stop(SIGKILL);
}

bool ServerProcess::Start(const std::vector<std::string>& args, std::string& error, int limitMs) {
    int pipes[2];
    if (pipe(pipes) != 0) {
        error = "no pipe";
        return false;
    }
    std::vector<std::string> words = {GAME_SERVER_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    words.push_back("--port");
    words.push_back("0");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    const int spawned = posix_spawn(&pid_, GAME_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    if (spawned != 0) {
        close(pipes[0]);
        pid_ = -1;
        error = std::string("cannot start ") + GAME_SERVER_PROGRAM;
        return false;
    }
    reader_ = std::thread([this, fd = pipes[0]] { Collect(fd); });
    std::unique_lock lock(mutex_);
    const bool up = changed_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] {
        return closed_ || output_.find(kListening) != std::string::npos;
    });
    const size_t at = output_.find(kListening);
    if (!up || at == std::string::npos) {
        error = "game_server did not listen:\n" + output_;
        return false;
    }
    const size_t start = at + std::string(kListening).size();
    address_ = output_.substr(start, output_.find(' ', start) - start);
    return true;
}

void ServerProcess::Collect(int fd) {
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

int ServerProcess::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string ServerProcess::Output() const {
    std::lock_guard lock(mutex_);
    return output_;
}

}  // namespace server_test
