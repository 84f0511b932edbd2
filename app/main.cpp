/*
 * Runs the game from the command line: it turns the arguments into loop options, a list of
 * scripted steps and a few paths, sets up logging, settings and components, then loads the start
 * scene and drives the frame loop until it returns. The scenario object ties the run together:
 * steps from a file, taps from the command line and the automatic agreement tap all queue in it,
 * and the loop calls back into it. Setup order matters, since the data folder and settings are in
 * place before the components and scene are registered. Teardown stops the HTTP server first, then
 * closes the window, then resets the world.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Scenario.h"
#include "engine/core/AppLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "src/home/login/LoginWindow.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/startup/GameComponents.h"
#include "src/startup/StartScene.h"
#include "src/wifi/WifiConfig.h"
#include "src/wifi/host/MyHttpServer.h"
#ifdef GAME_DESKTOP
#include "app/desktop/DesktopWindow.h"
#endif

namespace {

constexpr const char* kAgreementAccept = "LicenseWindow/Panel/BtnAccept";

void Usage() {
    std::fprintf(
        stderr,
        "usage: game [--headless] [--frames N] [--seconds S] [--data-dir PATH] [--settings FILE]\n"
        "            [--scenario FILE] [--press PATH]... [--screenshots DIR]\n"
        "  --headless      no window even where a display is present; the engine log goes to\n"
        "                  standard output either way\n"
        "  --frames N      stop after N frames\n"
        "  --seconds S     stop after S seconds\n"
        "  --data-dir PATH this process's own data folder (device id, player, settings store)\n"
        "  --settings FILE a JSON object overriding the game server address (\"server_base_address\")\n"
        "                  and the Wi-Fi configuration (\"wifi\": ports, destinations, reachability)\n"
        "  --scenario FILE scripted steps (waits, clicks, touches, bus messages); the run ends with the\n"
        "                  scenario, exiting 1 when a wait expires\n"
        "  --press PATH    tap the button PATH (\"LicenseWindow/Panel/BtnAccept\") once it takes touches;\n"
        "                  repeated, the taps go in the order given, after the scenario's steps; a run\n"
        "                  without a window and without steps taps that one, the first-run agreement\n"
        "  --screenshots DIR where a window is open, each \"capture\" step of the scenario writes\n"
        "                  DIR/NN-NAME.png\n");
}

// Accepts text only when strtod consumes it to the end and the result is not negative: "2.5" gives
// 2.5, while "10x" stops at the x and "-1" fails the range test. NaN is refused too, because it
// compares false with 0.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out >= 0;
}

}  // namespace

// Returns 2 for a bad command line, settings file or scenario file, all found before any scene
// loads; otherwise the scenario decides the exit code.
int main(int argc, char** argv) {
    engine::AppLoopOptions options;
    app::Scenario scenario;
    std::string scenarioFile;
    std::string settingsFile;
    std::string screenshots;
    std::vector<std::string> presses;
    bool headless = false;
    // An option that lacks its value, or a number that does not parse, matches no branch and ends
    // in the usage text: "--frames ten" is refused, not ignored. A repeated option keeps its last
    // value, except --press, which adds up.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        double value = 0;
        if (arg == "--headless") {
            headless = true;
        } else if ((arg == "--frames" || arg == "--seconds") && i + 1 < argc &&
                   ParseNumber(argv[i + 1], value)) {
            // The fraction is dropped for frames, so "--frames 2.9" stops after 2; seconds keep
            // theirs.
            if (arg == "--frames")
                options.maxFrames = static_cast<int>(value);
            else
                options.maxSeconds = value;
            ++i;
        } else if (arg == "--press" && i + 1 < argc) {
            presses.emplace_back(argv[++i]);
        } else if (arg == "--scenario" && i + 1 < argc) {
            scenarioFile = argv[++i];
        } else if (arg == "--screenshots" && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (arg == "--settings" && i + 1 < argc) {
            settingsFile = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            // Takes effect during parsing, so the folder is already set when the log line below
            // reads it.
            if (!engine::Application::SetPersistentDataPath(argv[++i])) {
                std::fprintf(stderr, "game: --data-dir: '%s' is not a folder path\n", argv[i]);
                return 2;
            }
        } else {
            Usage();
            return 2;
        }
    }

    engine::Log::SetConsoleOutput(stdout, /*buffered=*/true);
    engine::AppLoop::InstallSignalHandlers();
    engine::Random::Seed(static_cast<uint32_t>(engine::WallClock::NowUnixMs()));

    engine::Log::Info("Engine started; data folder " + engine::Application::PersistentDataPath());
    std::string error;
    if (!settingsFile.empty() && !game::LaunchSettings::Load(settingsFile, error)) {
        std::fprintf(stderr, "game: --settings: %s\n", error.c_str());
        return 2;
    }
    if (!scenarioFile.empty() && !scenario.Load(scenarioFile, error)) {
        std::fprintf(stderr, "game: --scenario: %s\n", error.c_str());
        return 2;
    }
    // Added after the file has loaded, which puts the taps behind its steps. The strings are moved
    // out, so `presses` holds nothing useful afterwards.
    for (std::string& path : presses) scenario.AddClick(std::move(path));
    // Holds the scenario by reference, as the other callbacks do; it is a local of main and so
    // outlives the loop.
    options.fixedStep = [&scenario] { return scenario.FixedStep(); };
    game::RegisterGameComponents();
    game::WifiConfig::Load().ApplyReachability();
    game::StartScene::Register();
#ifdef GAME_DESKTOP
    std::unique_ptr<desktop::DesktopWindow> window;
    // The pointer stays null with --headless, without a display or when opening fails, and each of
    // these runs on without a window.
    if (!headless && desktop::DesktopWindow::DisplayPresent()) {
        desktop::WindowOptions windowOptions;
        windowOptions.onClose = [] { game::SDKManager::Quit(); };
        // Depends on --scenario alone; taps from --press do not set it.
        windowOptions.capDraws = !scenarioFile.empty();
        window = desktop::DesktopWindow::Open(windowOptions);
        if (!window) engine::Log::Warning("No window could open; running headless");
    }
    if (window && !screenshots.empty()) {
        scenario.SetCapture([&window, screenshots](const std::string& name, std::string& error) {
            std::error_code made;
            std::filesystem::create_directories(screenshots, made);
            // Draws afresh and reads the pixels before presenting, so the picture is of this
            // render.
            window->Render();
            int width = 0, height = 0;
            const std::vector<unsigned char> rgba = window->ReadPixels(width, height);
            window->Present();
            // A folder that could not be created skips the write, and its reason is added to the
            // message.
            if (made || !desktop::WritePng(screenshots + "/" + name + ".png", rgba, width, height)) {
                error = "cannot write " + screenshots + "/" + name + ".png" +
                        (made ? " (" + made.message() + ")" : std::string());
                return false;
            }
            return true;
        });
    }
#else
    if (!headless) engine::Log::Info("Built without the desktop window; running headless");
#endif
    // With no window no one can tap the first-run agreement, so a run given no steps of its own accepts it.
    // A data folder that accepted it before never shows it: a click waiting for it would look the button up
    // in the whole scene every frame for as long as the game runs.
    bool windowed = false;
#ifdef GAME_DESKTOP
    windowed = window != nullptr;
#endif
    // Taps from --press already count as steps here, so giving any turns the automatic acceptance
    // off.
    if (!windowed && scenario.Empty() && game::LoginWindow::AgreementPending()) {
        engine::Log::Info("No window: the first-run agreement is accepted on the player's behalf");
        scenario.AddClick(kAgreementAccept);
    }
    engine::World::Instance().LoadScene(game::StartScene::kName);
    // Asked again because the agreement tap may just have filled an empty scenario.
    if (!scenario.Empty()) {
        scenario.Begin();
        options.afterFrame = [&scenario] { scenario.AfterFrame(); };
    }
    const long long frames = engine::AppLoop::Run(options);
    scenario.End();
    // A hosting phone's own server answers the other phone on threads of its own until it is stopped: left
    // running, a request that came in while the program ended met objects already destroyed.
    game::MyHttpServer::Instance().Stop();
#ifdef GAME_DESKTOP
    // Closed by hand while the world still exists; left to its destructor, it would go only when
    // main returns, after the reset below.
    window.reset();
#endif
    engine::World::Instance().Reset();
    engine::Log::Info("Engine stopped after " + std::to_string(frames) + " frames");
    engine::Log::Flush();
    return scenario.ExitCode();
}
