// abacino-bench: times the core's work for one key, one tick, one month and
// the number text, and prints each beside its floor from the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench/CoreBenchmarks.h"
#include "bench/SettingsBenchmarks.h"

namespace {

// Why the run stopped with an error, or nothing when it did not. Google
// Benchmark 1.7 (Debian 12) marks such a run with error_occurred and
// error_message; from 1.8 on (Debian 13 has 1.9) it is skipped, with
// SkippedWithError, and the reason in skip_message. The members the library
// has decide which is read.
template <class R> std::optional<std::string> errorOf(const R& run)
{
    if constexpr (requires { run.error_occurred; }) {
        if (run.error_occurred)
            return run.error_message;
    } else {
        using Skipped = std::remove_cvref_t<decltype(run.skipped)>;
        if (run.skipped == Skipped::SkippedWithError)
            return run.skip_message;
    }
    return std::nullopt;
}

// Whether the library skipped the run for another reason than an error
// (SkipWithMessage, from 1.8 on): it has no timing to show.
template <class R> bool skippedOtherwise(const R& run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<bool>(run.skipped);
    else
        return false;
}

// The console report, followed by a table of each work against its floor.
// A benchmark that stopped with an error (a heap allocation in its timed
// path) makes the program fail.
class FloorReporter final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved report reads as plain text.
    FloorReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            remember(run);
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nEach work beside its floor, real time per call in this run\n");
        std::printf(
            "(floor: a plain copy of the same number of pixels; for FormatGeneral,\n"
            " std::to_chars with the same 14 significant digits)\n\n");
        std::printf("%-34s %10s %10s %8s %7s\n", "work", "work ns", "floor ns", "ratio", "allocs");
        for (const auto& [group, pair] : m_groups) {
            const double work = pair.work.nanoseconds;
            const double floor = pair.floor.nanoseconds;
            if (work < 0 || floor <= 0)
                continue;
            std::printf("%-34s %10.1f %10.1f %7.1fx %7.0f\n", group.c_str(), work, floor, work / floor,
                        pair.allocations);
        }
        for (const std::string& error : m_errors)
            std::printf("FAILED %s\n", error.c_str());
    }

    bool anyError() const { return m_anyError; }

private:
    struct Timing {
        double nanoseconds = -1;
        bool fromMedian = false;
    };
    struct Pair {
        Timing work;
        Timing floor;
        double allocations = 0;
    };

    void remember(const Run& run)
    {
        if (const auto error = errorOf(run)) {
            m_anyError = true;
            m_errors.push_back(run.run_name.function_name + ": " + *error);
            return;
        }
        if (skippedOtherwise(run))
            return;
        // With repetitions the median stands for the group; without, the one run.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            return;
        const std::string name = run.run_name.function_name;
        const auto slash = name.rfind('/');
        if (slash == std::string::npos)
            return;
        Pair& pair = group(name.substr(0, slash));
        const bool isWork = name.compare(slash + 1, std::string::npos, "work") == 0;
        Timing& timing = isWork ? pair.work : pair.floor;
        if (timing.fromMedian)
            return;
        timing = {run.GetAdjustedRealTime(), median};
        if (isWork) {
            const auto counter = run.counters.find("allocs");
            pair.allocations = counter == run.counters.end() ? 0 : counter->second.value;
        }
    }

    // The groups in the order they ran, which is the order they were registered.
    Pair& group(const std::string& name)
    {
        for (auto& [known, pair] : m_groups)
            if (known == name)
                return pair;
        return m_groups.emplace_back(name, Pair{}).second;
    }

    std::vector<std::pair<std::string, Pair>> m_groups;
    std::vector<std::string> m_errors;
    bool m_anyError = false;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    registerCoreBenchmarks();
    registerSettingsBenchmarks();
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.anyError() ? 1 : 0;
}
