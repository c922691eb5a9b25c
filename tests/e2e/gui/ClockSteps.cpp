// abacino-e2e-clocksteps: steps the wall clock of a running Abacino and
// watches its clock row. Run with libfaketime preloaded and
// FAKETIME_TIMESTAMP_FILE naming the same file as the program's, so that
// this program's clock is the program's. It reads the row every
// millisecond or so, tells each second shown by drawing candidate times with
// the core's own TimeDisplay and the built-in sheet, and carries out the
// steps named on its command line:
//
//   abacino-e2e-clocksteps WINDOW PID FAKETIME-FILE MARGIN-MS STEP...
//
//   at:F        watch until the clock is F (0 to 1) into a second
//   watch:S     watch for S seconds
//   offset:X    write X to FAKETIME-FILE: the clock steps to the real time
//               plus X seconds (a step while the program runs is seen at its
//               next tick: libfaketime tells no timer of it)
//   set:X       step this kernel's wall clock by X seconds (clock_settime),
//               which the program's timer is told of at once; refused
//               anywhere but in a User-mode Linux guest, which has a clock
//               of its own, so that no machine's clock is ever set
//   stop, cont  SIGSTOP and SIGCONT to PID
//   slack:MS    MS more for each later step's right second: for a program
//               whose timer is not told of steps (FLTK's timeouts, where no
//               timerfd can be made); a continue gets it only after a step
//               made while the program stood, since the program is told
//               of the continue by its signal either way
//   zone:FILE   mount FILE over /etc/localtime (in a mount namespace of the
//               test's own)
//   count:N     watch N whole seconds from half a second on, and print the
//               window's start and end by the real clock: "window LABEL A B"
//   late:N      the same, with the program kept from running from .985 to
//               .030 of each second, so that each tick runs some 30 ms late:
//               a busy process of real-time priority on the one processor the
//               program may use ("late"), or where no such priority can be
//               had, SIGSTOP and SIGCONT ("late-stopped"; each continue may
//               wake the program once more)
//
// After each step the right second must be on the screen within MARGIN-MS
// of the program running again (a second more for a step it cannot be told
// of), and from then on every second once, at most MARGIN-MS after it
// begins and never before. It prints "ok - " and "FAIL - " lines and the
// figures ("# ..."); exit status 1 when a check failed, 2 for bad arguments.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desk/ZoneWatch.h"
#include "display/ClockRow.h"
#include "display/GlyphSheet.h"

namespace {

constexpr int cellWidth = 6;
constexpr int rowHeight = 12;

// The clock as the program reads it: libfaketime's, when preloaded.
double fakeNow()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The kernel's clocks, past libfaketime: for lateness, and for the windows
// the test finds in strace's log.
double kernelClock(clockid_t clock)
{
    timespec ts{};
    syscall(SYS_clock_gettime, clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double monotonic() { return kernelClock(CLOCK_MONOTONIC); }
double realNow() { return kernelClock(CLOCK_REALTIME); }

using Row = std::vector<Pixel>;

int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && ((mask >> shift) & 1) == 0)
        ++shift;
    return shift;
}

std::optional<Row> readRow(Display* display, Window window, int cells)
{
    const int width = (cells - 1) * cellWidth;
    XImage* image =
        XGetImage(display, window, cellWidth, 0, static_cast<unsigned>(width), rowHeight, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const int r = shiftOf(image->red_mask), g = shiftOf(image->green_mask), b = shiftOf(image->blue_mask);
    Row row(static_cast<std::size_t>(width) * rowHeight);
    for (int y = 0; y < rowHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            row[static_cast<std::size_t>(y * width + x)] =
                rgb(static_cast<std::uint8_t>((p & image->red_mask) >> r),
                    static_cast<std::uint8_t>((p & image->green_mask) >> g),
                    static_cast<std::uint8_t>((p & image->blue_mask) >> b));
        }
    XDestroyImage(image);
    return row;
}

class Expected {
public:
    explicit Expected(int cells)
        : m_cells(cells)
    {
    }
    // What the program shows at that second in this process's zone.
    const Row& at(long long second)
    {
        auto found = m_rows.find(second);
        if (found != m_rows.end())
            return found->second;
        if (m_rows.size() > 64)
            m_rows.clear();
        const time_t t = static_cast<time_t>(second);
        tm local{};
        localtime_r(&t, &local);
        Bitmap surface(m_cells * cellWidth, rowHeight);
        TimeDisplay(surface, builtinSheet(), m_cells, {local.tm_hour, local.tm_min, local.tm_sec});
        Row row;
        for (int y = 0; y < rowHeight; ++y)
            for (int x = cellWidth; x < m_cells * cellWidth; ++x)
                row.push_back(surface.pixel(x, y));
        return m_rows.emplace(second, std::move(row)).first->second;
    }
    void zoneChanged() { m_rows.clear(); }

private:
    int m_cells;
    std::map<long long, Row> m_rows;
};

struct Stats {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    std::string text() const
    {
        if (values.empty())
            return "none";
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        char out[96];
        std::snprintf(out, sizeof out, "%zu, median %.1f ms, worst %.1f ms, least %.1f ms", v.size(), v[v.size() / 2],
                      v.back(), v.front());
        return out;
    }
};

class Watch {
public:
    Watch(Display* display, Window window, int cells, double margin)
        : m_display(display)
        , m_window(window)
        , m_cells(cells)
        , m_expected(cells)
        , m_margin(margin)
    {
    }

    // A step after which the right second must be on the screen within
    // the limit, from now.
    // With `newSecond`, only a second that begins after the step counts:
    // a step the program is not told of is seen at its next tick, and the
    // seconds are on time from then on.
    void expectAfter(const std::string& label, double limit, bool newSecond = false)
    {
        unresolved();
        m_pending = Pending{label, monotonic(), limit,
                            newSecond ? static_cast<long long>(std::floor(fakeNow())) + 1 : 0};
        m_steady = false;
    }

    void lateTicks(bool late) { m_late = late; }
    // A stopped program's clock stands still however the wall clock moves,
    // and is checked again once it continues.
    void programStopped() { m_steady = false; }
    void zoneChanged() { m_expected.zoneChanged(); }

    // Samples until the clock is at `until` (by this process's clock).
    void runUntil(double until)
    {
        while (fakeNow() < until) {
            timespec pause{0, 700'000};
            nanosleep(&pause, nullptr);
            sample();
        }
    }

    void ok(const std::string& text) { std::printf("ok - %s\n", text.c_str()); }
    void fail(const std::string& text)
    {
        ++m_failures;
        std::printf("FAIL - %s\n", text.c_str());
    }
    int failures() const { return m_failures; }

    void report()
    {
        unresolved();
        std::printf("# phase of each second after it began, the ticks on time: %s\n", m_phases.text().c_str());
        std::printf("# phase of each second, the ticks late: %s\n", m_latePhases.text().c_str());
        if (m_phases.values.empty())
            fail("no second was seen to change on time");
        else if (*std::max_element(m_phases.values.begin(), m_phases.values.end()) <= m_margin)
            ok("every second was on the screen within " + std::to_string(static_cast<int>(m_margin))
               + " ms of its start, none before it, each once");
    }

private:
    // A step whose right second never came before the next step or the end.
    void unresolved()
    {
        if (m_pending)
            fail(m_pending->label + ": the right second never came on the screen");
        m_pending.reset();
    }

    struct Pending {
        std::string label;
        double since;
        double limit;
        long long from;
    };

    void sample()
    {
        const std::optional<Row> row = readRow(m_display, m_window, m_cells);
        const double now = fakeNow();
        const double seen = monotonic();
        if (!row)
            return;
        const long long second = static_cast<long long>(std::floor(now));
        if (m_pending) {
            const double late = (seen - m_pending->since) * 1000.0;
            if (second >= m_pending->from && *row == m_expected.at(second)) {
                char text[200];
                std::snprintf(text, sizeof text, "%s: the right second on the screen %.1f ms later (at most %.0f)",
                              m_pending->label.c_str(), late, m_pending->limit);
                std::printf("# %s: %.1f ms\n", m_pending->label.c_str(), late);
                if (late <= m_pending->limit)
                    ok(text);
                else
                    fail(text);
                m_pending.reset();
                m_steady = true;
                m_shown = second;
                m_last = *row;
            } else if (late > m_pending->limit + 3000) {
                fail(m_pending->label + ": the right second was not on the screen 3 s after the limit");
                m_pending.reset();
            }
            return;
        }
        if (!m_steady || *row == m_last) {
            // A second still on the screen well after the next began is a
            // frozen clock.
            if (m_steady && now - static_cast<double>(m_shown + 1) > (m_margin + 1000) / 1000.0) {
                fail("the clock stayed at one second for more than a second");
                m_steady = false;
            }
            return;
        }
        m_last = *row;
        const Row& next = m_expected.at(m_shown + 1);
        if (*row != next) {
            char text[160];
            std::snprintf(text, sizeof text, "a change %.3f s into second %lld is not the second after the one shown",
                          now - static_cast<double>(second), second);
            fail(text);
            m_steady = false;
            return;
        }
        ++m_shown;
        const double phase = (now - static_cast<double>(m_shown)) * 1000.0;
        (m_late ? m_latePhases : m_phases).add(phase);
        if (phase < 0)
            fail("second " + std::to_string(m_shown) + " was shown " + std::to_string(-phase) + " ms before it began");
        else if (!m_late && phase > m_margin)
            fail("second " + std::to_string(m_shown) + " was shown " + std::to_string(phase) + " ms after it began");
    }

    Display* m_display;
    Window m_window;
    int m_cells;
    Expected m_expected;
    double m_margin;
    std::optional<Pending> m_pending;
    bool m_steady = false;
    bool m_late = false;
    long long m_shown = 0;
    Row m_last;
    Stats m_phases;
    Stats m_latePhases;
    int m_failures = 0;
};

// The next time the clock is `fraction` into a second, at least 20 ms away.
double nextAt(double fraction)
{
    const double now = fakeNow();
    double at = std::floor(now) + fraction;
    while (at < now + 0.02)
        at += 1;
    return at;
}

// Keeps the program from running from .985 to .030 of each second for
// `seconds` seconds: a child of real-time priority busy on the one
// processor the program is let run on. False when no such child can be
// made; the program's processors are as they were after it.
class Hog {
public:
    explicit Hog(pid_t program)
        : m_program(program)
    {
        if (sched_getaffinity(program, sizeof m_saved, &m_saved) != 0)
            return;
        int cpu = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &m_saved))
                cpu = c;
        if (cpu < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            close(ready[0]);
            sched_param priority{};
            priority.sched_priority = 10;
            const bool can = sched_setaffinity(0, sizeof one, &one) == 0
                && sched_setscheduler(0, SCHED_FIFO, &priority) == 0;
            const char answer = can ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            close(ready[1]);
            if (!can)
                _exit(0);
            for (;;) {
                const double start = nextAt(0.985);
                timespec pause{};
                const double wait = start - fakeNow();
                pause.tv_sec = static_cast<time_t>(wait);
                pause.tv_nsec = static_cast<long>((wait - std::floor(wait)) * 1e9);
                nanosleep(&pause, nullptr);
                const double end = monotonic() + 0.045;
                while (monotonic() < end) {
                }
            }
        }
        close(ready[1]);
        char answer = 'n';
        if (m_child > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y')
            m_running = sched_setaffinity(program, sizeof one, &one) == 0;
        close(ready[0]);
    }
    ~Hog()
    {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        sched_setaffinity(m_program, sizeof m_saved, &m_saved);
    }
    Hog(const Hog&) = delete;
    Hog& operator=(const Hog&) = delete;

    bool running() const { return m_running; }

private:
    pid_t m_program;
    cpu_set_t m_saved{};
    pid_t m_child = -1;
    bool m_running = false;
};

bool writeOffset(const std::string& file, const std::string& offset)
{
    // Written beside it and renamed over it, so that no reading of the
    // clock finds half a file.
    const std::string next = file + ".new";
    FILE* out = std::fopen(next.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "%s\n", offset.c_str());
    return std::fclose(out) == 0 && std::rename(next.c_str(), file.c_str()) == 0;
}

// Whether this runs on a User-mode Linux kernel, whose wall clock is its own
// and not the machine's.
bool inUserModeLinux()
{
    FILE* in = std::fopen("/proc/cpuinfo", "r");
    if (!in)
        return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, in))
        found = std::strncmp(line, "vendor_id", 9) == 0 && std::strstr(line, ": User Mode Linux");
    std::fclose(in);
    return found;
}

// Steps the kernel's wall clock by `seconds`, past libfaketime.
bool stepKernelClock(double seconds)
{
    timespec now{};
    if (syscall(SYS_clock_gettime, CLOCK_REALTIME, &now) != 0)
        return false;
    const double whole = std::floor(seconds);
    long long s = static_cast<long long>(now.tv_sec) + static_cast<long long>(whole);
    long long ns = now.tv_nsec + std::llround((seconds - whole) * 1e9);
    if (ns >= 1'000'000'000) {
        ns -= 1'000'000'000;
        ++s;
    }
    const timespec to{static_cast<time_t>(s), static_cast<long>(ns)};
    return syscall(SYS_clock_settime, CLOCK_REALTIME, &to) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: abacino-e2e-clocksteps WINDOW PID FAKETIME-FILE MARGIN-MS STEP...\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const pid_t pid = static_cast<pid_t>(std::atoi(argv[2]));
    const std::string file = argv[3];
    const double margin = std::atof(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    XWindowAttributes attributes{};
    if (!display || !XGetWindowAttributes(display, window, &attributes) || attributes.width < 2 * cellWidth) {
        std::fprintf(stderr, "abacino-e2e-clocksteps: window %s cannot be read\n", argv[1]);
        return 2;
    }
    Watch watch(display, window, attributes.width / cellWidth, margin);
    watch.expectAfter("the start", margin + 1000);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    bool stopped = false;
    bool steppedWhileStopped = false;
    double slack = 0;
    for (int i = 5; i < argc; ++i) {
        const std::string step = argv[i];
        const std::string value = step.substr(step.find(':') + 1);
        if (step.starts_with("at:")) {
            watch.runUntil(nextAt(std::atof(value.c_str())));
        } else if (step.starts_with("watch:")) {
            watch.runUntil(fakeNow() + std::atof(value.c_str()));
        } else if (step.starts_with("offset:")) {
            if (!writeOffset(file, value)) {
                std::fprintf(stderr, "abacino-e2e-clocksteps: cannot write %s\n", file.c_str());
                return 2;
            }
            // Set while the program stands, the clock is checked when it
            // continues.
            steppedWhileStopped = stopped;
            if (!stopped)
                watch.expectAfter("the clock set to " + value + " s off while the program runs: the next second",
                                  margin + 1000 + slack, true);
        } else if (step.starts_with("set:")) {
            if (!inUserModeLinux()) {
                std::fprintf(stderr, "abacino-e2e-clocksteps: set: steps the kernel's clock, which is done in a "
                                     "User-mode Linux guest only, never on a machine\n");
                return 2;
            }
            if (!stepKernelClock(std::atof(value.c_str()))) {
                std::fprintf(stderr, "abacino-e2e-clocksteps: cannot set the clock: %s\n", std::strerror(errno));
                return 2;
            }
            if (!stopped)
                watch.expectAfter("the kernel's clock stepped " + value + " s while the program runs", margin + slack);
        } else if (step.starts_with("slack:")) {
            slack = std::atof(value.c_str());
        } else if (step == "stop") {
            kill(pid, SIGSTOP);
            stopped = true;
            watch.programStopped();
        } else if (step == "cont") {
            kill(pid, SIGCONT);
            stopped = false;
            watch.expectAfter("the program continued", margin + (steppedWhileStopped ? slack : 0));
            steppedWhileStopped = false;
        } else if (step.starts_with("zone:")) {
            if (mount(value.c_str(), "/etc/localtime", nullptr, MS_BIND, nullptr) != 0) {
                std::fprintf(stderr, "abacino-e2e-clocksteps: cannot mount %s: %s\n", value.c_str(),
                             std::strerror(errno));
                return 2;
            }
            rereadZone();
            watch.zoneChanged();
            watch.expectAfter("the zone changed to " + value, margin + 1000 + slack);
        } else if (step.starts_with("count:") || step.starts_with("late:")) {
            const bool late = step.starts_with("late:");
            const int seconds = std::atoi(value.c_str());
            std::optional<Hog> hog;
            if (late)
                hog.emplace(pid);
            const bool byStops = late && !hog->running();
            watch.lateTicks(late);
            watch.runUntil(nextAt(0.5));
            const double start = realNow();
            for (int s = 0; s < seconds; ++s) {
                if (byStops) {
                    watch.runUntil(nextAt(0.985));
                    kill(pid, SIGSTOP);
                    watch.runUntil(nextAt(0.030));
                    kill(pid, SIGCONT);
                    watch.expectAfter("a tick run late", margin + slack);
                }
                watch.runUntil(nextAt(0.5));
            }
            watch.lateTicks(false);
            hog.reset();
            std::printf("window %s %.6f %.6f\n", !late ? "count" : byStops ? "late-stopped" : "late", start,
                        realNow());
        } else {
            std::fprintf(stderr, "abacino-e2e-clocksteps: unknown step %s\n", step.c_str());
            return 2;
        }
    }
    watch.report();
    XCloseDisplay(display);
    return watch.failures() ? 1 : 0;
}
