// abacino-keylatency: types keys into the window that has the keyboard, as
// the keyboard does (XTest), one every DELAY_MS milliseconds (default 20),
// and tells how long after each key the X server drew into the window
// WINDOW-ID: the time from sending the key to the first damage (DAMAGE
// extension) of the window at or below row BELOW (0: anywhere; 12 for the
// strip's calculator row, so that a clock tick is not taken for the key's
// drawing). No polling: it sleeps until the server reports or the next key
// is due. A key that has drawn nothing when the next is due (a key that
// changes nothing shown, or a window that took no keys) is counted apart.
//
//   abacino-keylatency WINDOW-ID KEYS [DELAY_MS] [BELOW]
//
// KEYS keys of "123-456=" and Delete in turn: the sum, then the calculator
// cleared, as a person clears it before the next sum. Without the clearing
// xcalc stops taking digits after about thirty sums, and a benchmark would
// go on measuring a calculator that draws nothing. Prints one line:
//   keys=N drawn=N last_drawn=0|1 median_ms=... p90_ms=... p99_ms=... max_ms=...
// where last_drawn tells whether anything was drawn within 200 ms of the
// last key, and the times are "-" when no key drew. Both libraries are opened
// at run time, so that building it needs no headers beyond Xlib's. Exit
// status 2 for bad arguments or a display without XTEST or DAMAGE.

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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
// How long after the last key its drawing is waited for.
constexpr int lastKeyWaitMs = 200;

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The value below which a share p of the values lie, printed with three
// decimals, or "-" for no values.
std::string percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return "-";
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", values[std::min(i, values.size() - 1)]);
    return text;
}

// Waits until the window WINDOW has been drawn into at or below row BELOW,
// or until the monotonic time UNTIL (ms); true when it was drawn.
bool waitForDrawing(Display* display, int damageEvent, Window window, int below, double until)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        if (!XPending(display)) {
            const double left = until - nowMs();
            if (left <= 0)
                return false;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left) + 1);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent)
            continue;
        const auto& damage = reinterpret_cast<const DamageNotify&>(event);
        if (damage.drawable == window && damage.area.y + damage.area.height > below)
            return true;
    }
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

    const char* names[] = {"1", "2", "3", "minus", "4", "5", "6", "equal", "Delete"};
    constexpr int round = sizeof names / sizeof names[0];
    std::vector<double> latencies;
    bool lastDrawn = false;
    for (int k = 0; k < keys; ++k) {
        // What came before this key, a late tick included, is not its drawing.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(names[k % round]));
        const double sent = nowMs();
        fakeKey(display, code, True, 0);
        fakeKey(display, code, False, 0);
        XFlush(display);
        // A key that draws nothing does not hold the next one back: each
        // key's drawing is waited for until the next key is due.
        const double due = sent + delayMs;
        const bool last = k + 1 == keys;
        if (waitForDrawing(display, damageEvent, window, below, last ? sent + lastKeyWaitMs : due)) {
            latencies.push_back(nowMs() - sent);
            lastDrawn = last;
        }
        const double next = due - nowMs();
        if (!last && next > 0) {
            timespec pause{0, static_cast<long>(next * 1e6)};
            nanosleep(&pause, nullptr);
        }
    }
    std::printf("keys=%d drawn=%zu last_drawn=%d median_ms=%s p90_ms=%s p99_ms=%s max_ms=%s\n", keys,
                latencies.size(), lastDrawn ? 1 : 0, percentile(latencies, 0.5).c_str(),
                percentile(latencies, 0.9).c_str(), percentile(latencies, 0.99).c_str(),
                percentile(latencies, 1.0).c_str());
    return 0;
}
