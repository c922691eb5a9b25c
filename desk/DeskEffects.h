#pragma once
// What the program must do after the desk has taken an input, in two parts:
// what the screen must change (the strip's rows to put again, its size or
// place, the calendar shown, hidden, moved or drawn again), and what the
// program must ask of the world outside (the autostart entry, the
// selections, the clipboard, a message, a failure to report, the menu, a
// sheet to choose). The answers come back to the desk as inputs of their
// own. It holds no state of the desk and decides nothing; carryOut says in
// which order it is all done.

#include <optional>
#include <string_view>

#include "desk/Vocabulary.h"
#include "errors/Failure.h"

enum class CalendarChange { none, show, hide };

// The autostart entry to write, pointing at the program, or to remove.
enum class AutostartChange { none, enable, disable };

struct ScreenChanges {
    // The strip's rows (stripRow bits) to put on the screen again.
    unsigned repaintRows = 0;
    // Where the clock row's change begins, in surface pixels: a tick that
    // only turns the seconds leaves the cells left of them as the screen
    // shows them. 0, the whole row, whenever more may have changed.
    int clockChangedFrom = 0;
    // The part of the calculator row that changed, in surface pixels, from
    // calcChangedFrom up to calcChangedTo: a digit typed leaves the blank
    // cells left of the number, and an operator the digits, as the screen
    // shows them; none of it (from == to) when the key changed nothing. The
    // whole row, 0 to rowEnd, whenever more may have changed.
    static constexpr int rowEnd = 1 << 30;
    int calcChangedFrom = 0;
    int calcChangedTo = rowEnd;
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
    // Both windows go, and with them the program.
    bool closeBoth = false;
};

struct Requests {
    AutostartChange autostart = AutostartChange::none;
    // Text to put on the clipboard and the primary selection; it lies in the
    // desk and stays valid until the next copy.
    std::optional<std::string_view> copyText;
    // The clipboard's text is wanted; it goes to Desk::paste when it comes.
    bool paste = false;
    // A text for the message box, such as the About text; the desk's own
    // static text, so no effect ever allocates.
    const char* message = nullptr;
    // The failure to report, once the rest is done.
    Outcome failure;
    // The menu, opened at the pointer; its command comes back as one.
    bool openMenu = false;
    // "L": the user is to choose a sheet's file, the dialog starting at this
    // path (empty the first time; it lies in the desk). The file chosen and
    // what reading it gave go to Desk::sheetLoaded or Desk::sheetUnread.
    std::optional<std::string_view> chooseSheet;
};

struct DeskEffects {
    ScreenChanges screen;
    Requests requests;
};

// Carries out the effects in the one order they must take: the screen's
// changes first, the zoom before any size and a place before a showing;
// then the requests, the autostart entry first so that the menu's marks,
// read from the desk next, include its state; what runs a loop of its own
// (the message box, the error report, the menu, the file dialog) last, and
// the dialog after the menu, which never come together. The carrier is the
// program, or a test that notes each step; it has one method for each step.
template <typename Carrier>
[[gnu::hot]] inline void carryOut(const DeskEffects& effects, Carrier& carrier)
{
    const ScreenChanges& screen = effects.screen;
    if (screen.zoom)
        carrier.setZoom(*screen.zoom);
    if (screen.stripPlace)
        carrier.placeStrip(*screen.stripPlace);
    if (screen.stripSize)
        carrier.sizeStrip(*screen.stripSize);
    if (screen.repaintRows)
        carrier.repaintStrip(screen.repaintRows, screen.clockChangedFrom, screen.calcChangedFrom, screen.calcChangedTo);
    if (screen.calendarPlace)
        carrier.placeCalendar(*screen.calendarPlace);
    if (screen.calendarRepaint)
        carrier.repaintCalendar();
    if (screen.calendar == CalendarChange::show)
        carrier.showCalendar();
    else if (screen.calendar == CalendarChange::hide)
        carrier.hideCalendar();
    if (screen.closeBoth)
        carrier.closeBoth();

    const Requests& requests = effects.requests;
    if (requests.autostart != AutostartChange::none)
        carrier.writeAutostart(requests.autostart);
    // The desktop's own settings may have changed the entry meanwhile.
    if (requests.openMenu)
        carrier.readAutostart();
    carrier.setMenuChecks();
    if (requests.copyText)
        carrier.copyToSelections(*requests.copyText);
    // The text comes back later, as an input of its own.
    if (requests.paste)
        carrier.askForClipboard();
    if (requests.message)
        carrier.showMessage(requests.message);
    if (requests.failure)
        carrier.report(*requests.failure);
    if (requests.openMenu)
        carrier.openMenu();
    if (requests.chooseSheet)
        carrier.chooseSheet(*requests.chooseSheet);
}
