// Tells what the program's own test takes the X server of $DISPLAY for: a
// line "xwayland" or "x11", then the input devices' names it judged by, one
// line each. The desktop matrix holds the answer against what each desktop
// is known to run.
#include "gui/ScreenQueries.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xserver-kind: cannot open the display\n");
        return 2;
    }
    std::puts(screens::serverIsXWayland(display) ? "xwayland" : "x11");
    for (const std::string& name : screens::inputDeviceNames(display))
        std::puts(name.c_str());
    XCloseDisplay(display);
    return 0;
}
