// abacino-keylatency: types keys into the window that has the keyboard, as
// the keyboard does (XTest), and tells how long after each key the X server
// drew into the window WINDOW-ID: the time from sending the key to the first
// damage (DAMAGE extension) of the window at or below row BELOW (0: anywhere;
// 12 for the strip's calculator row, so that a clock tick is not taken for
// the key's drawing). No polling: it sleeps until the server reports.
//
//   abacino-keylatency WINDOW-ID KEYS [DELAY_MS] [BELOW]
//
// KEYS keys of "123-456=" in turn, DELAY_MS apart (default 20). A key that
// draws nothing within 200 ms (a key that changes nothing shown) is counted
// apart. Prints one line: keys=N drawn=N median_ms=... p90_ms=... p99_ms=...
// max_ms=... Both libraries are opened at run time, so that building it
// needs no headers beyond Xlib's. Exit status 2 for bad arguments or a
// display without XTEST or DAMAGE.

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The DAMAGE extension's notify event, as X11/extensions/Xdamage.h lays it.
struct DamageNotify {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Drawable drawable;
    XID damage;
    int level;
    Bool more;
    Time timestamp;
    XRectangle area;
    XRectangle geometry;
};

constexpr int reportRawRectangles = 0;
constexpr int timeoutMs = 200;

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int keys = std::atoi(argv[2]);
    const int delayMs = argc > 3 ? std::atoi(argv[3]) : 20;
    const int below = argc > 4 ? std::atoi(argv[4]) : 0;
    Display* display = XOpenDisplay(nullptr);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    void* xdamage = dlopen("libXdamage.so.1", RTLD_NOW);
    if (!display || !window || keys <= 0 || !xtst || !xdamage)
        return 2;
    using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
    using QueryDamage = Bool (*)(Display*, int*, int*);
    using CreateDamage = XID (*)(Display*, Drawable, int);
    const auto fakeKey = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    const auto queryDamage = reinterpret_cast<QueryDamage>(dlsym(xdamage, "XDamageQueryExtension"));
    const auto createDamage = reinterpret_cast<CreateDamage>(dlsym(xdamage, "XDamageCreate"));
    int damageEvent = 0;
    int damageError = 0;
    if (!fakeKey || !queryDamage || !createDamage || !queryDamage(display, &damageEvent, &damageError))
        return 2;
    createDamage(display, window, reportRawRectangles);
    XSync(display, False);

    const char* names[] = {"1", "2", "3", "minus", "4", "5", "6", "equal"};
    std::vector<double> latencies;
    const int fd = ConnectionNumber(display);
    for (int k = 0; k < keys; ++k) {
        // What came before this key, a late tick included, is not its drawing.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(names[k % 8]));
        const double sent = nowMs();
        fakeKey(display, code, True, 0);
        fakeKey(display, code, False, 0);
        XFlush(display);
        bool drawn = false;
        while (!drawn) {
            const double left = sent + timeoutMs - nowMs();
            if (left <= 0)
                break;
            if (!XPending(display)) {
                pollfd wait{fd, POLLIN, 0};
                poll(&wait, 1, static_cast<int>(left) + 1);
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent)
                continue;
            const auto& damage = reinterpret_cast<const DamageNotify&>(event);
            if (damage.drawable == window && damage.area.y + damage.area.height > below) {
                latencies.push_back(nowMs() - sent);
                drawn = true;
            }
        }
        const double next = sent + delayMs - nowMs();
        if (next > 0) {
            timespec pause{0, static_cast<long>(next * 1e6)};
            nanosleep(&pause, nullptr);
        }
    }
    std::printf("keys=%d drawn=%zu median_ms=%.3f p90_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", keys, latencies.size(),
                percentile(latencies, 0.5), percentile(latencies, 0.9), percentile(latencies, 0.99),
                percentile(latencies, 1.0));
    return 0;
}
