#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// The console table, then one line per comparison: a benchmark's CPU time as a multiple of its
// reference's, both from this run, so a figure is never read against one taken on another day.
class SideBySide : public benchmark::ConsoleReporter {
public:
    struct Comparison {
        std::string label;
        std::string subject;  // benchmark names as the table prints them, e.g. "BM_Codec/4096"
        std::string reference;
        bool asThroughput;  // true: reference time / subject time ("0.93x the reference's speed")
                            // false: subject time / reference time ("1.6x the reference's cost")
        std::string goal;
    };

    explicit SideBySide(std::vector<Comparison> comparisons) : comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One repetition's time, or the median when the run is repeated. CPU time: on a loaded machine the
        // wall clock also counts the time the benchmark was not running at all.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration && !medians_.count(run.run_name.str()))
                seconds_[run.run_name.str()] = seconds;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds_[run.run_name.str()] = seconds;
                medians_.insert(run.run_name.str());
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const Comparison& c : comparisons_) {
            auto subject = seconds_.find(c.subject);
            auto reference = seconds_.find(c.reference);
            if (subject == seconds_.end() || reference == seconds_.end() || subject->second <= 0 ||
                reference->second <= 0) {
                std::printf("%-42s not measured (filtered out)\n", c.label.c_str());
                continue;
            }
            const double ratio =
                c.asThroughput ? reference->second / subject->second : subject->second / reference->second;
            std::printf("%-42s %5.2fx the %s of %s (goal %s)\n", c.label.c_str(), ratio,
                        c.asThroughput ? "throughput" : "cost", c.reference.c_str(), c.goal.c_str());
        }
        std::fflush(stdout);
    }

private:
    std::vector<Comparison> comparisons_;
    std::map<std::string, double> seconds_;
    std::set<std::string> medians_;
};

// The body of main for a benchmark file that ends with comparisons. Unless the command line says otherwise,
// each benchmark runs `repetitions` short times, the runs of all benchmarks shuffled together, and the
// medians are compared: on a shared machine a burst of load then falls on both sides of a comparison alike.
inline int RunWithComparisons(int argc, char** argv, std::vector<SideBySide::Comparison> comparisons,
                              int repetitions, double secondsEach) {
    std::vector<std::string> defaults = {"--benchmark_repetitions=" + std::to_string(repetitions),
                                         "--benchmark_min_time=" + std::to_string(secondsEach),
                                         "--benchmark_enable_random_interleaving=true",
                                         "--benchmark_report_aggregates_only=true"};
    std::vector<char*> args(argv, argv + argc);
    for (size_t i = 0; i < defaults.size(); ++i) args.insert(args.begin() + 1 + i, defaults[i].data());
    argc = static_cast<int>(args.size());  // the command line's own flags come later and win
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SideBySide reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
