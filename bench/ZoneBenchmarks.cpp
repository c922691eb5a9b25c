#include "bench/ZoneBenchmarks.h"

#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>

#include "bench/AllocationCounter.h"
#include "desk/ZoneWatch.h"

namespace {

// A select that finds nothing ready, as the event loop's wait at a tick
// finds the X connection: a pipe here.
void selectOnce(int highest, const fd_set& watched)
{
    fd_set ready = watched;
    timeval now{};
    benchmark::DoNotOptimize(select(highest + 1, &ready, nullptr, nullptr, &now));
}

// A wakeup's wait and the zone followed: by a look at the zone's file
// (work), or by an inotify watch of /etc that the wait polls too (floor).
void zoneFollowed(benchmark::State& state, bool byInotify)
{
    int connection[2];
    if (pipe(connection) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch, "/etc", IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
    fd_set watched;
    FD_ZERO(&watched);
    FD_SET(connection[0], &watched);
    int highest = connection[0];
    if (byInotify) {
        FD_SET(watch, &watched);
        highest = std::max(highest, watch);
    }
    ZoneWatch zone;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        selectOnce(highest, watched);
        if (!byInotify)
            benchmark::DoNotOptimize(zone.changed());
    }
    if (allocations::count() != before)
        state.SkipWithError("following the zone allocated");
    close(watch);
    close(connection[0]);
    close(connection[1]);
}

} // namespace

void registerZoneBenchmarks()
{
    benchmark::RegisterBenchmark("zone followed at a wakeup/work", zoneFollowed, false);
    benchmark::RegisterBenchmark("zone followed at a wakeup/floor", zoneFollowed, true);
}
