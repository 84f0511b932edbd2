#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/core/Resources.h"
#include "engine/net/Reachability.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/RankData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/shell/windows/HomePageEnum.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

// Main-thread CPU per frame of every play path, timed frame by frame on the project's own end-to-end tests
// (linked in from tests/src, run here through GoogleTest with a filter) and on the lobby's pages below.

namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

// The first opening of each of the lobby's pages from the Match page, as a player taps through the tabs.
class LobbyPagesPlay : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The shipped tables: the Equip page lists every category.
        ASSERT_TRUE(hunting_test::ReadShippedTables());
        // The rankings page opens on cached tables.
        game::DataCache::Instance().nationalData = game::RankData{};
        game::DataCache::Instance().globalData = game::RankData{};
        // This path starts at home: what the start scene and the login did before it is done here, between
        // frames. The object trees are parsed and the network's state was asked.
        engine::Reachability::IsReachable();
        engine::Resources::PrefetchTrees();
        while (!engine::Resources::PrefetchDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine::Resources::CompletePending();
        }
    }
};

TEST_F(LobbyPagesPlay, EachTabsFirstOpening) {
    ui().Show(game::UIWindowName::Home, true, [](game::BaseWindow* window) {
        if (auto* home = dynamic_cast<game::HomeWindow*>(window)) home->page = game::HomePageEnum::Match;
    });
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(game::UIWindowName::Home); }));
    for (const char* tab : {"EquipToggle", "ShopToggle", "RankToggle", "InboxToggle"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(UiDriver::Click(Root(game::UIWindowName::Home), std::string("Tabs/") + tab));
        // The page's fetches answered and its cells built.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::RunFor(1.0f);
    }
}

// Failures only, so that the benchmark's table stays readable.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed())
            std::cerr << (result.file_name() ? result.file_name() : "?") << ":" << result.line_number() << ": "
                      << result.summary() << "\n";
    }
};

// Every frame of the path's tests, their first and last included, in microseconds of main-thread CPU: the
// median, the 99th percentile and the worst frame over all plays. The benchmark's own time is the wall time of
// the frames. With `lastFrameLine`, also the worst of the frames that log it, as last_frame_cpu_us.
void BM_PlayFrames(benchmark::State& state, const char* tests, const char* lastFrameLine = nullptr) {
    bench_support::FrameTimes frames;
    if (lastFrameLine) frames.MarkFramesLogging(lastFrameLine, "last_frame_cpu_us");
    GTEST_FLAG_SET(filter, tests);
    for (auto _ : state) {
        const size_t first = frames.Frames();
        if (RUN_ALL_TESTS() != 0 || testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
            state.SkipWithError("the path's tests failed");
            break;
        }
        state.SetIterationTime(frames.WallSecondsSince(first));
    }
    frames.Report(state);
}

#define PLAY_PATH(name, ...)                            \
    BENCHMARK_CAPTURE(BM_PlayFrames, name, __VA_ARGS__) \
        ->Iterations(3)                                 \
        ->UseManualTime()                               \
        ->Unit(benchmark::kMillisecond)

// The level's last frame judges the result, stores the progress and shows the result window.
PLAY_PATH(career, "CareerEndToEndTest.*", "UI: PushWindow : SingleWin");
PLAY_PATH(duel_home_to_home, "ArenaEndToEndTest.*");
PLAY_PATH(hunting, "HuntingRoadTest.*");
PLAY_PATH(challenge, "ChallengeRoadTest.*");
PLAY_PATH(wifi, "WifiMatchTest.*");
PLAY_PATH(ar, "ArEndToEndTest.*");
PLAY_PATH(lobby_pages, "LobbyPagesPlay.*");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
