#pragma once
// A borderless window of the desk that hands its events to a listener: each
// key going down as a KeyInput, the clipboard's text, and presses, motion and
// releases on its picture (a small button keeps the clicks on it). Both of
// the desk's windows are made from it, so keys and drags are routed once.

#include <FL/Fl_Window.H>

#include <array>
#include <chrono>
#include <cstddef>

#include "gui/WindowListener.h"
#include "gui/X11.h"

class DeskWindow : public Fl_Window {
public:
    DeskWindow(WindowRole role, WindowListener& listener, Place place, int width, int height, const char* label);

    // Puts the window at place: the top first, then the left, as two steps.
    void placeAt(Place place);

    // Before the window is shown, and whenever the screens change while it
    // is, a place with less than a whole glyph cell (6 x 12, times the zoom)
    // on every screen is changed to the nearest one wholly on a screen, so
    // that the window can always be reached; any other place is kept.
    void show() override;
    void keepWithinReach();
    // From now on the window hands the window manager the program's icons,
    // of 32 and 16 pixels, whenever it is shown.
    void carryIcons() { m_carriesIcons = true; }

    int handle(int event) override;
    // Every change of place, the window manager's included, is told to the
    // listener, so that the place saved is the place on the screen.
    void resize(int x, int y, int w, int h) override;

    ~DeskWindow() override;

protected:
    WindowListener& listener() { return m_listener; }
    // Every pixel of the window's picture is shown as a zoom x zoom block.
    virtual int zoom() const = 0;

private:
    // A drag by the program's own moves, watched for a window manager that
    // ignores them (as weston's does for the X11 windows it manages: the
    // window stays where it was, and no answer comes) or puts the window
    // elsewhere (as sway, which centres it). The drag then goes to the
    // manager by _NET_WM_MOVERESIZE, and so does every later one, from its
    // first motion.
    struct Drag {
        bool active = false;
        // A move was asked for, at requestedAt, and not yet answered.
        bool requested = false;
        bool answered = false;
        // The window was reported at a place never asked for.
        bool misplaced = false;
        bool handedOver = false;
        // The last places asked for: a manager slow to carry them out
        // reports them late, one after another.
        std::array<Place, 64> asked{};
        std::size_t askedCount = 0;
        // The window's place and the pointer's screen point at the press.
        Place start;
        Place pressed;
        int button = 1;
        std::chrono::steady_clock::time_point requestedAt;
    };
    static void note(Drag& drag, Place place);
    static bool wasAsked(const Drag& drag, Place place);
    static void onAnswerWait(void* window);
    void watchMove();
    bool movesIgnored() const;
    void handOver();

    WindowRole m_role;
    WindowListener& m_listener;
    Drag m_drag;
    // Set while the window moves itself, so that a change of place is told
    // apart from the X server's report of one.
    bool m_placing = false;
    bool m_carriesIcons = false;
    // The manager was seen to ignore a drag's moves, or the X server is
    // XWayland: drags go to the manager. The same manager runs for both
    // windows for as long as the program does.
    static inline bool s_managerIgnoresMoves = false;
    SelectedEvents m_events;
};
