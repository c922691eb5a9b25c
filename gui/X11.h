#pragma once
// The few things the program needs of X11 that FLTK 1.3 has no call for.

#include <optional>
#include <string>

class Fl_Window;

// Opens the X display for FLTK: the one named (as "-display" names it, and
// then also for any program started from this one), or with an empty name
// the one $DISPLAY names. Without it, it says so on stderr, naming the
// display, and gives false. Before the first request it installs the
// program's handlers of X errors: a request the server refuses is noted on
// stderr, once for each kind, and the program goes on; a lost connection
// ends the program at once with status 1, nothing saved.
bool openDisplay(const std::string& displayName);

// Asks the window manager to keep the mapped window above ordinary windows
// (_NET_WM_STATE_ABOVE) and to give it a taskbar entry, which FLTK turns
// off for every borderless window (_NET_WM_STATE_SKIP_TASKBAR).
void keepAbove(Fl_Window& window);

// From now on, each time the window is mapped, asks the window manager to
// show it on every workspace (_NET_WM_DESKTOP 0xFFFFFFFF and
// _NET_WM_STATE_STICKY, for managers that know only one of them) and names it
// an ordinary top-level window (_NET_WM_WINDOW_TYPE_NORMAL), the type a
// manager gives a window that names none: focus, dragging and stacking stay
// as they are. The window must live as long as the event loop runs, as the
// program's two windows do.
void followEveryWorkspace(Fl_Window& window);

// Shows the window at the place it has, on the screen or not. FLTK moves a
// top-level window onto the screen as it first maps it; a window that is
// hidden and shown again is mapped anew.
void showInPlace(Fl_Window& window);

// Asks the X server to put the shown window where FLTK has it, even when
// FLTK believes it is there already.
void requestPlace(Fl_Window& window);

// The events the desk's windows take from the X server, and the window they
// were last asked for on: a window is made anew each time it is shown.
struct SelectedEvents {
    unsigned long window = 0;
    long mask = 0;
};

// Asks the X server for only the events the desk's shown window uses: what
// FLTK selects on a top-level window (exposure, structure, focus, pointer,
// crossing, property and key-press events) less key releases and keymap
// states, which would wake the program a second time for every key and which
// it never reads, as a key is taken as it goes down; plus, where an input
// method server runs, whatever its context filters, so that one that reads
// key releases still gets them. It
// asks only when the mask or the window differs from the one in last, which
// it then updates.
void selectUsedEvents(Fl_Window& window, SelectedEvents& last);

// Makes the shown window the active one: a request to the window manager
// (_NET_ACTIVE_WINDOW, from an application) where one runs, else the
// keyboard focus given directly.
void makeActive(Fl_Window& window);

// Whether the window manager carries out moves and resizes that a program
// asks for by _NET_WM_MOVERESIZE (it names it among _NET_SUPPORTED).
bool managerMovesOnRequest();

// Whether the X server is XWayland, asked of it at the first call only.
bool serverIsXWayland();

// Whether the mouse button (1 to 5) is down as the X server has it now,
// which is later than the events still waiting to be read.
bool buttonStillDown(int button);

// Hands the drag going on with the mouse button (1 to 3) pressed to the
// window manager, which moves the shown window by the pointer's travel from
// the screen point (xRoot, yRoot) where the button was pressed, until it
// goes up: the program lets the pointer go and sends _NET_WM_MOVERESIZE.
void handDragToManager(Fl_Window& window, int xRoot, int yRoot, int button);

// Ends a move handed to the window manager that it has not ended itself, as
// when the program sees the button go up (_NET_WM_MOVERESIZE_CANCEL).
void cancelManagerDrag(Fl_Window& window);

// The resolution the desktop set for the screen, the Xft.dpi resource of the
// X server's resource database as it was when the display was opened
// (xrdb and the desktops' settings daemons write it): nothing when there is
// none, or its value is not a positive number.
std::optional<double> xftDpi();

// The same, read from a resource database's text, such as
// "Xft.dpi:\t192\n"; for the tests.
std::optional<double> xftDpiIn(const char* resources);
