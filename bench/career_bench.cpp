#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/FileStore.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/FrameDriver.h"

namespace {

using testing_support::FrameDriver;

// Career level 1 played as the end-to-end test plays it, on the loopback server: loading, fly-in, the
// shots that win it, the end window and the result upload.
class LevelOnePlay : public career_test::CareerTest {
public:
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }

    bool Play() {
        LogIn();
        game::UserData::GetInstance().Sex = std::string(1, '1');  // the player archer
        game::HomeGamePanel::isRequstMysteryInfo = true;
        engine::AudioClips::Register("music/arrow_hit", 0.4);
        UseLevel(1);
        if (!Enter() || !RunToHud()) return false;
        TouchToEnter();
        for (int shot = 0; shot < 5 && !Ended(); ++shot) {
            if (!Shoot()) return false;
            Step();
        }
        return FrameDriver::RunUntil([&] { return Ended(); }, 60) &&
               FrameDriver::PumpUntil([&] { return !server.RequestsTo("checkpoint/finished").empty(); },
                                      3000);
    }
};

// Main-thread CPU of every frame of the played level, its first and last included, in microseconds: the
// median, the 99th percentile and the worst frame over all plays. writer:1 is the game, whose record and
// settings writes go to the file store's writer thread; writer:0 is the baseline with every write made on
// the main thread, as before the writer thread. The benchmark's own time is the wall time of the frames.
void BM_CareerLevelOneFrames(benchmark::State& state) {
    const bool writerThread = state.range(0) == 1;
    bench_support::FrameTimes frames;
    for (auto _ : state) {
        LevelOnePlay play;
        play.Begin();
        engine::FileStore::SetInlineWritesForTests(!writerThread);
        const size_t first = frames.Frames();
        const bool played = play.Play();
        play.End();
        if (!played) {
            state.SkipWithError("level 1 was not played to its end");
            break;
        }
        state.SetIterationTime(frames.WallSecondsSince(first));
    }
    frames.Report(state);
    state.SetLabel(writerThread ? "writer thread" : "baseline: writes on the main thread");
}
BENCHMARK(BM_CareerLevelOneFrames)
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
