#pragma once
// What the windows must do after the desk has taken an input: the rows of
// the strip to put on the screen again, its new size or place, the calendar
// shown, hidden, moved or drawn again, the menu to open, text for the
// selections or a request for the clipboard, a message or a failure to show.
// It holds no state of the desk and decides nothing.

#include <optional>
#include <string_view>

#include "errors/Failure.h"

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

// The strip's rows, as bits of DeskEffects::repaintRows.
namespace stripRow {
constexpr unsigned clock = 1;
constexpr unsigned calculator = 2;
} // namespace stripRow

enum class CalendarChange { none, show, hide };

// The autostart entry to write, pointing at the program, or to remove.
enum class AutostartChange { none, enable, disable };

struct DeskEffects {
    unsigned repaintRows = 0;
    // Where the clock row's change begins, in surface pixels: a tick that
    // only turns the seconds leaves the cells left of them as the screen
    // shows them. 0, the whole row, whenever more may have changed.
    int clockChangedFrom = 0;
    // The zoom both windows take, before any size: their pictures, sizes and
    // buttons all follow it.
    std::optional<int> zoom;
    // In screen pixels: the zoom is in it.
    std::optional<StripSize> stripSize;
    std::optional<Place> stripPlace;
    // The place comes before the showing: a calendar is shown where it goes.
    std::optional<Place> calendarPlace;
    bool calendarRepaint = false;
    CalendarChange calendar = CalendarChange::none;
    bool openMenu = false;
    AutostartChange autostart = AutostartChange::none;
    bool closeBoth = false;
    // A text for the message box, such as the About text; the desk's own
    // static text, so no effect ever allocates.
    const char* message = nullptr;
    // Text to put on the clipboard and the primary selection; it lies in the
    // desk and stays valid until the next copy.
    std::optional<std::string_view> copyText;
    // The clipboard's text is wanted; it goes to Desk::paste when it comes.
    bool requestPaste = false;
    // The failure to report, once the rest is done.
    Outcome failure;
};
