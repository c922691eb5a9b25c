#pragma once
// The few things the program needs of X11 that FLTK 1.3 has no call for.

#include <string>

class Fl_Window;

// Opens the X display for FLTK: the one named (as "-display" names it, and
// then also for any program started from this one), or with an empty name
// the one $DISPLAY names. Without it, it says so on stderr, naming the
// display, and gives false.
bool openDisplay(const std::string& name);

// Asks the window manager to keep the mapped window above ordinary windows
// (_NET_WM_STATE_ABOVE) and to give it a taskbar entry, which FLTK turns
// off for every borderless window (_NET_WM_STATE_SKIP_TASKBAR).
void keepAbove(Fl_Window& window);

