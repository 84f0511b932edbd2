#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testing_support {

namespace {

constexpr const char* kProgram = "/usr/bin/Xvfb";

}  // namespace

bool XvfbDisplay::Installed() { return access(kProgram, X_OK) == 0; }

XvfbDisplay::~XvfbDisplay() { Stop(); }

bool XvfbDisplay::Start(std::string& error, int screenWidth, int screenHeight) {
    const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::string("no pipe for Xvfb: ") + std::strerror(errno);
        return false;
    }
    // Made before the fork: the child of a process with threads may only make async-signal-safe calls
    // until it runs the program, and an allocation could wait forever on a lock another thread held.
    const std::string fd = std::to_string(pipeFds[1]);
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("cannot start Xvfb: ") + std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execl(kProgram, kProgram, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    pid_ = pid;
    // Xvfb writes its display number and a newline once it accepts clients.
    std::string number;
    pollfd p{pipeFds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
        char buffer[16];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not come up within 10 s";
        Stop();
        return false;
    }
    number.erase(number.find('\n'));
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

void XvfbDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    name_.clear();
}

}  // namespace testing_support
