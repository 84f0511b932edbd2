#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>

#include "bench/SideBySide.h"
#include "engine/core/Object.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace {

using game::funmsg;
using game::UnsafeMsgCenter;

// A listener that is an engine object, as components and windows are. Its operation is not inlined, so a
// direct call and a dispatch do the same work at the far end.
class Probe : public engine::Object {
public:
    [[gnu::noinline]] void On(const funmsg::Payload&) { ++calls; }
    long long calls = 0;
};

// What a sender would pay without the bus: a std::function that calls the listener.
std::function<void(const funmsg::Payload&)> DirectTo(Probe& probe) {
    std::function<void(const funmsg::Payload&)> call = [&probe](const funmsg::Payload& p) { probe.On(p); };
    benchmark::DoNotOptimize(call);
    return call;
}

// An empty bus with one listener under `name`, emptied again when the benchmark is over.
class OneListener {
public:
    explicit OneListener(std::string_view name) {
        UnsafeMsgCenter::Instance().Dispose();
        if (!name.empty()) UnsafeMsgCenter::Instance().Register(name, funmsg::Bind(&probe, &Probe::On));
    }
    ~OneListener() { UnsafeMsgCenter::Instance().Dispose(); }
    Probe probe;
};

void BM_DirectCall(benchmark::State& state) {
    Probe probe;
    const auto call = DirectTo(probe);
    const funmsg::Payload none;
    for (auto _ : state) call(none);
    benchmark::DoNotOptimize(probe.calls);
}
BENCHMARK(BM_DirectCall);

// The sender boxes an int, the listener gets it.
void BM_DirectCallIntPayload(benchmark::State& state) {
    Probe probe;
    const auto call = DirectTo(probe);
    int task = 0;
    for (auto _ : state) call(++task);
    benchmark::DoNotOptimize(probe.calls);
}
BENCHMARK(BM_DirectCallIntPayload);

// A dispatch (RunListener; the sender holds the bus) to one listener under a MessageDefine constant,
// without payload.
void BM_BusConstantName(benchmark::State& state) {
    OneListener listener(game::MessageDefine::Msg_HitNum);
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    for (auto _ : state) bus.RunListener(game::MessageDefine::Msg_HitNum);
    if (listener.probe.calls != static_cast<long long>(state.iterations()))
        state.SkipWithError("missed calls");
}
BENCHMARK(BM_BusConstantName);

// The same with an int payload (small values travel inside the payload without allocating).
void BM_BusConstantNameIntPayload(benchmark::State& state) {
    OneListener listener(game::MessageDefine::Msg_TaskComplte);
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    int task = 0;
    for (auto _ : state) bus.RunListener(game::MessageDefine::Msg_TaskComplte, ++task);
    if (listener.probe.calls != static_cast<long long>(state.iterations()))
        state.SkipWithError("missed calls");
}
BENCHMARK(BM_BusConstantNameIntPayload);

// A dispatch under a name held as text (a name from a table or the native bridge).
void BM_BusTextName(benchmark::State& state) {
    const std::string name = "Msg_RequestHalloweenBoxInfoComplete";
    OneListener listener(name);
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    for (auto _ : state) bus.RunListener(name);
    benchmark::DoNotOptimize(listener.probe.calls);
}
BENCHMARK(BM_BusTextName);

// A name nobody listens to: what a sender pays for a notification without audience.
void BM_BusNameWithoutListeners(benchmark::State& state) {
    OneListener nobody("");
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    for (auto _ : state) bus.RunListener(game::MessageDefine::Msg_ScoreChange);
}
BENCHMARK(BM_BusNameWithoutListeners);

}  // namespace

int main(int argc, char** argv) {
    using Comparison = bench_support::SideBySide::Comparison;
    return bench_support::RunWithComparisons(
        argc, argv,
        {Comparison{"bus, one listener, MessageDefine name", "BM_BusConstantName", "BM_DirectCall", false,
                    "<= 2x"},
         Comparison{"bus, one listener, int payload", "BM_BusConstantNameIntPayload",
                    "BM_DirectCallIntPayload", false, "<= 2x"},
         Comparison{"bus, one listener, name as text", "BM_BusTextName", "BM_DirectCall", false,
                    "none; text names only have to work"}},
        21, 0.05);
}
