#pragma once
// The words the desk and its windows share: the two windows, their places
// and the strip's size, the small buttons, the menu's commands, the mouse
// buttons and the strip's rows. A window includes this and not the desk, so
// it knows what it may report and nothing of what a report means.

// A window's top-left corner, or a point, in screen pixels.
struct Place {
    int x = 0;
    int y = 0;

    bool operator==(const Place&) const = default;
};

// The strip's client size as the program sets it. A hand-edited width can
// ask for more than any window may have; the window takes the nearest size
// it can and the desk goes on with the values as they are.
struct StripSize {
    long long width = 0;
    long long height = 0;

    bool operator==(const StripSize&) const = default;
};

// Where the windows are, and the strip's size, before anything moves them.
inline constexpr Place stripFirstPlace{862, 129};
inline constexpr StripSize stripFirstSize{96, 68};
inline constexpr Place calendarFirstPlace{815, 412};

// The two windows, for the inputs that either may give.
enum class WindowRole { strip, calendar };

// The five small buttons: two on the strip, three on the calendar.
enum class DeskButton { calcRow, calendar, prev, next, close };

// The menu's commands, in the menu's order.
enum class MenuCommand {
    flipCalcRow,
    flipCalendar,
    width8,
    width10,
    width12,
    saveSettings,
    about,
    exit,
    flipAutostart,
    zoom1,
    zoom2,
    zoom3,
    zoom4
};

// The menu's marks: "show calc", "show calendar", "start with the
// desktop", and the zoom whose item is checked.
struct MenuChecks {
    bool calcRow = false;
    bool calendar = false;
    bool autostart = false;
    int zoom = 0;

    bool operator==(const MenuChecks&) const = default;
};

enum class MouseButton { left, middle, right };

// The strip's rows, as bits of a set of rows to put on the screen again.
namespace stripRow {
constexpr unsigned clock = 1;
constexpr unsigned calculator = 2;
} // namespace stripRow
