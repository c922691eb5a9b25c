// abacino-mapwait: starts a program and reports how long it took until the
// first window was mapped on the screen. It listens on the root window for
// MapNotify before the program starts, so no map can slip past it.
//
//   abacino-mapwait [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Prints "PID MILLISECONDS CPU_MILLISECONDS" as soon as the first window is
// mapped (or "PID -1 -1" after the timeout): the wall time since the start and
// the processor time the program had used by then, which a busy machine
// disturbs far less. Then it waits for the program and exits with its
// status. The caller ends the program by its PID.

#include <X11/Xlib.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The processor time of the process's main thread so far (user and system),
// from the scheduler's nanosecond count; -1 when it cannot be read. The
// programs measured start no other thread before their first map.
double cpuMilliseconds(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return -1;
    unsigned long long nanoseconds = 0;
    const bool read = std::fscanf(file, "%llu", &nanoseconds) == 1;
    std::fclose(file);
    return read ? static_cast<double>(nanoseconds) / 1e6 : -1;
}

double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Waits for the next event up to the deadline; false when none came.
bool nextEvent(Display* display, XEvent& event, double deadline)
{
    while (XPending(display) == 0) {
        const double left = deadline - monotonicSeconds();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{static_cast<time_t>(left),
                     static_cast<suseconds_t>((left - static_cast<double>(static_cast<time_t>(left))) * 1e6)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    XNextEvent(display, &event);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    double timeout = 10;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--timeout") == 0) {
        timeout = std::atof(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: abacino-mapwait [--timeout SECONDS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "abacino-mapwait: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = monotonicSeconds();
    const pid_t child = fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "abacino-mapwait: cannot start %s\n", argv[first]);
        _exit(127);
    }

    double mapped = -1;
    double cpu = -1;
    XEvent event{};
    while (nextEvent(display, event, started + timeout))
        if (event.type == MapNotify) {
            mapped = (monotonicSeconds() - started) * 1000.0;
            cpu = cpuMilliseconds(child);
            break;
        }
    std::printf("%ld %.1f %.2f\n", static_cast<long>(child), mapped, cpu);
    std::fflush(stdout);
    XCloseDisplay(display);

    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
