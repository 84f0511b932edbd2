#pragma once

#include <functional>

namespace engine {

struct AppLoopOptions {
    int maxFrames = 0;                 // 0: no bound
    double maxSeconds = 0;             // 0: no bound
    float maxFrameDelta = 0.1f;        // a long stall (debugger, suspended process) counts as this much
    // Asked before each frame: > 0, the frame advances this many seconds, at full speed; empty or 0, real time.
    std::function<float()> fixedStep;
    std::function<void()> afterFrame;  // main thread, after each frame's step; may be empty
};

// The program's real-time loop: steps the World at the application's target frame rate until
// Application::QuitRequested() (Application::Quit, SIGINT or SIGTERM) or a bound is reached. Returns the
// number of frames run.
class AppLoop {
public:
    static long long Run(const AppLoopOptions& options);
    // Installs SIGINT/SIGTERM handlers that call Application::Quit, so the loop stops after the current
    // frame, and ignores SIGPIPE (IgnoreBrokenPipes).
    static void InstallSignalHandlers();
    // A write to a closed socket fails as an error rather than ending the process: the HTTP library writes
    // to its sockets without MSG_NOSIGNAL, and a peer that closed or a socket shut at a deadline must fail
    // that write. Any process that runs the engine's network code needs it.
    static void IgnoreBrokenPipes();
};

}  // namespace engine
