#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/ScriptedPresses.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "src/GameComponents.h"
#include "src/platform/SDKManager.h"
#include "src/shell/StartScene.h"
#ifdef GAME_DESKTOP
#include "app/desktop/DesktopWindow.h"
#endif

namespace {

constexpr const char* kAgreementAccept = "LicenseWindow/Panel/BtnAccept";

void Usage() {
    std::fprintf(
        stderr,
        "usage: game [--headless] [--frames N] [--seconds S] [--data-dir PATH] [--press PATH]...\n"
        "  --headless   no window even where a display is present; the engine log goes to\n"
        "               standard output either way\n"
        "  --frames N   stop after N frames\n"
        "  --seconds S  stop after S seconds\n"
        "  --press PATH tap the button PATH (\"LicenseWindow/Panel/BtnAccept\") once it takes touches;\n"
        "               repeated, the taps go in the order given; a run without a window and without\n"
        "               --press taps that one, the first-run agreement\n");
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppLoopOptions options;
    app::ScriptedPresses presses;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        double value = 0;
        if (arg == "--headless") {
            headless = true;
        } else if ((arg == "--frames" || arg == "--seconds") && i + 1 < argc &&
                   ParseNumber(argv[i + 1], value)) {
            if (arg == "--frames")
                options.maxFrames = static_cast<int>(value);
            else
                options.maxSeconds = value;
            ++i;
        } else if (arg == "--press" && i + 1 < argc) {
            presses.Add(argv[++i]);
        } else if (arg == "--data-dir" && i + 1 < argc) {
            engine::Application::SetPersistentDataPath(argv[++i]);
        } else {
            Usage();
            return 2;
        }
    }

    engine::Log::SetConsoleOutput(stdout, /*buffered=*/true);
    engine::AppLoop::InstallSignalHandlers();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::NowUnixMs()));

    engine::Log::Info("Engine started; data folder " + engine::Application::PersistentDataPath());
    game::RegisterGameComponents();
    game::StartScene::Register();
#ifdef GAME_DESKTOP
    std::unique_ptr<desktop::DesktopWindow> window;
    if (!headless && desktop::DesktopWindow::DisplayPresent()) {
        window = desktop::DesktopWindow::Open({.onClose = [] { game::SDKManager::Quit(); }});
        if (!window) engine::Log::Warning("No window could open; running headless");
    }
#else
    if (!headless) engine::Log::Info("Built without the desktop window; running headless");
#endif
    // With no window no one can tap the first-run agreement, so a run given no taps of its own accepts it;
    // a data folder that accepted it before never shows it and the press stays waiting, harmlessly.
    bool windowed = false;
#ifdef GAME_DESKTOP
    windowed = window != nullptr;
#endif
    if (!windowed && presses.Empty()) {
        engine::Log::Info("No window: the first-run agreement is accepted on the player's behalf");
        presses.Add(kAgreementAccept);
    }
    engine::World::Instance().LoadScene(game::StartScene::kName);
    if (!presses.Empty()) options.afterFrame = [&presses] { presses.AfterFrame(); };
    const long long frames = engine::AppLoop::Run(options);
#ifdef GAME_DESKTOP
    window.reset();
#endif
    engine::World::Instance().Reset();
    engine::Log::Info("Engine stopped after " + std::to_string(frames) + " frames");
    engine::Log::Flush();
    return 0;
}
