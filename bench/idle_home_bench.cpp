// The running game idle at home: the game program, headless, against the local game server program, logged
// in as a returning player who has finished the guide and left sitting on the home window (with the
// pop-up a login opens over it). After the login's traffic settles, the CPU the game process spends is read
// from /proc over a window of real time.
//
// Counters: core_pct, the whole process's CPU as a percentage of one core (every thread, from
// /proc/PID/stat); main_thread_pct, the main thread's alone (its scheduler run time, /proc/PID/task/PID/
// schedstat); load_avg, the machine's one-minute load average at the end, since a loaded machine slows
// every frame a little. range(0): seconds measured (IDLE_HOME_SECONDS overrides it for a quicker look).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// A scratch folder, removed with everything in it at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "idle_home_bench.XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Seconds of CPU the process has spent, user and system, every thread that ran so far counted.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    // The command name may hold spaces: the fields after it start past its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Seconds the main thread has run on a processor, to the nanosecond.
double MainThreadCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    in >> ns;
    return ns < 0 ? -1 : static_cast<double>(ns) / 1e9;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

int PortOf(const std::string& output, const char* listening) {
    const size_t at = output.find(listening);
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + std::strlen(listening));
}

void BM_IdleAtHome(benchmark::State& state) {
    int seconds = static_cast<int>(state.range(0));
    if (const char* text = std::getenv("IDLE_HOME_SECONDS"); text && std::atoi(text) > 0)
        seconds = std::atoi(text);
    constexpr int kSettleSeconds = 10;  // the login's fetches, the pop-up's opening, the first retries
    for (auto _ : state) {
        ScratchDir dir;
        if (dir.Path().empty()) return state.SkipWithError("no scratch folder");
        std::ofstream(dir.Path() + "/settings.json")
            << R"({"version": 1, "int": {"CompleteGuide": 1, "firstinstall": 0}, "float": {}, "string": {}})";

        testing_support::ChildProcess server;
        std::string error;
        if (!server.Start(GAME_SERVER_PROGRAM, {"--memory", "--port", "0"}, error))
            return state.SkipWithError(error.c_str());
        constexpr const char* kListening = "listening on http://127.0.0.1:";
        if (!server.WaitFor(kListening, 20000)) return state.SkipWithError("the server did not listen");
        const int port = PortOf(server.Output(), kListening);

        testing_support::ChildProcess game;
        const std::string bound = std::to_string(seconds + kSettleSeconds + 120);
        if (!game.Start(GAME_APP_PROGRAM, {"--headless", "--data-dir", dir.Path(), "--seconds", bound}, error,
                        {"ARCHERY_SERVER_BASE_ADDRESS=http://127.0.0.1:" + std::to_string(port) + "/"}))
            return state.SkipWithError(error.c_str());
        if (!game.WaitFor("UI: HomeOnEnter!", 60000))
            return state.SkipWithError("the game did not reach home");
        std::this_thread::sleep_for(std::chrono::seconds(kSettleSeconds));

        const pid_t pid = game.Pid();
        const auto begin = Clock::now();
        const double process0 = ProcessCpuSeconds(pid), main0 = MainThreadCpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double process1 = ProcessCpuSeconds(pid), main1 = MainThreadCpuSeconds(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        if (process0 < 0 || process1 < 0 || main0 < 0 || main1 < 0)
            return state.SkipWithError("the game's figures could not be read from /proc");
        state.SetIterationTime(wall);
        state.counters["core_pct"] = 100 * (process1 - process0) / wall;
        state.counters["main_thread_pct"] = 100 * (main1 - main0) / wall;
        state.counters["load_avg"] = LoadAverage();
        game.Stop(SIGTERM);
        server.Stop(SIGTERM);
    }
}
BENCHMARK(BM_IdleAtHome)->Arg(60)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
