/*
 * Steps the World in real time and turns the stop signals into a quit request. Each pass checks
 * the quit flag and the bounds, picks the frame's delta, steps the World, calls afterFrame,
 * flushes the log and sleeps out the rest of the frame. A signal only sets the flag, so the frame
 * in progress is finished first.
 */
#include "engine/core/AppLoop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

extern "C" void OnStopSignal(int) { Application::Quit(); }

}  // namespace

void AppLoop::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    IgnoreBrokenPipes();
}

void AppLoop::IgnoreBrokenPipes() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

long long AppLoop::Run(const AppLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto previous = start;
    long long frames = 0;
    World& world = World::Instance();
    while (!Application::QuitRequested()) {
        if (options.maxFrames > 0 && frames >= options.maxFrames) break;
        const auto now = Clock::now();
        if (options.maxSeconds > 0 &&
            std::chrono::duration<double>(now - start).count() >= options.maxSeconds) {
            break;
        }
        float delta = std::chrono::duration<float>(now - previous).count();
        // With the default options, a pass that comes 2 s after the last one steps the World by
        // 0.1 s, so game time falls behind the clock instead of jumping.
        if (delta > options.maxFrameDelta) delta = options.maxFrameDelta;
        const float fixed = options.fixedStep ? options.fixedStep() : 0;
        if (fixed > 0) delta = fixed;
        previous = now;
        world.Step(delta);
        if (options.afterFrame) options.afterFrame();
        Log::Flush();  // a buffered console prints once per frame
        ++frames;
        if (fixed > 0) continue;

        const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
        // The deadline counts from the frame's start, so the work is part of it: at 60 fps, 5 ms
        // of work leaves about 11.7 ms of sleep, and an overrun frame does not sleep.
        const auto frameEnd =
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
    world.NotifyApplicationQuit();
    return frames;
}

}  // namespace engine
