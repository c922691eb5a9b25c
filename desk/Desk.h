#pragma once
// The whole accessory without a toolkit: the calculator, the strip's width,
// surface and rows, the calendar's state and month view, the glyph sheet and
// the drags. Each input is a method, with the local time passed in where it
// matters, and each gives back what the screen must change and what the
// program must ask for (DeskEffects). It opens no window, reads no clock,
// touches no file and calls nothing outside: the settings come and go as
// data, and whatever is asked of the world (a sheet's file, the clipboard's
// text) comes back later as an input of its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/MonthView.h"
#include "desk/DeskEffects.h"
#include "desk/LocalTime.h"
#include "desk/Vocabulary.h"
#include "desk/Zoom.h"
#include "display/Bitmap.h"
#include "display/ClockRow.h"
#include "display/Surface.h"
#include "engine/CalcEngine.h"
#include "engine/KeyInput.h"
#include "engine/Keypad.h"
#include "engine/NumberText.h"
#include "engine/Readout.h"
#include "settings/Settings.h"

// The strip's layout: its width in cells, its client height, which shows
// the calculator row only at 24, and the zoom of both windows.
struct StripLayout {
    int cellCount = 9;
    long long clientHeight = stripFirstSize.height;
    int zoom = zoom::smallest;

    bool calcRowShown() const { return clientHeight > surface::rowHeight; }
    // "show calc" is checked while both rows are shown.
    bool calcRowChecked() const { return clientHeight == surface::bothRowsHeight; }
    // The client size in screen pixels, the zoom in it.
    StripSize size() const { return {surface::rowsWidth(cellCount) * zoom, clientHeight * zoom}; }
};

// The calendar's state: CalDisp as the program keeps it, whether the window
// is on the screen, and the place and flag the settings gave, which wait for
// the first tick.
struct CalendarState {
    // Any value read stands until the first tick; from then on it is 0 or 1.
    int calDisp = 0;
    bool onScreen = false;
    bool firstTickDue = true;
    // CalLeft and CalTop as read; a left of 0 or less leaves the place.
    Place pendingPlace{-1, 0};

    // "show calendar" is checked while the calendar is on the screen.
    bool checked() const { return onScreen; }
};

class Desk {
public:
    Desk();

    // The inputs. Each gives back what the screen must change and what the
    // program must ask for; none calls out, so none is ever on the stack
    // while another runs.

    // The zoom the screen asks for, from its resolution in dots per inch:
    // the zoom of every start whose settings name none.
    void screenDpi(std::optional<double> dpi) { m_screenZoom = zoom::forDpi(dpi); }
    // A new start: a fresh engine, both rows drawn at nine cells, the
    // calendar hidden and waiting for the first tick, then the settings as
    // read (LoadParameter).
    DeskEffects FormCreate(const Settings& settings, LocalTime now);

    // A key going down in either window, as the window describes it: the
    // one key path. What it means is meaningOfKey's answer: an engine key,
    // "L" (the effects ask for a sheet's file to be chosen, which comes back
    // to sheetLoaded or sheetUnread), "c" (the calculator row), "d" (the
    // calendar), copy (the effects carry the text for the selections) or
    // paste (the effects ask for the clipboard, whose text comes back to
    // paste). Every key then redraws the calculator row; a failing key
    // skips that redraw.
    DeskEffects pressKey(const KeyInput& press, LocalTime now);
    // The same, with the time read through readTime only by the key that
    // shows it ("d"): reading it looks at the zone's file, which every other
    // key would otherwise wait for on its way to the screen.
    DeskEffects pressKey(const KeyInput& press, const std::function<LocalTime()>& readTime);
    // The clipboard's text, asked for by a paste key: a number is entered as
    // if typed, anything else changes nothing and gives the failure.
    DeskEffects paste(std::string_view text);
    // The file chosen for "L" and the picture read from it: the sheet takes
    // the picture and the calculator row is drawn with it; the clock row
    // follows at the next second. The next choice starts at path.
    DeskEffects sheetLoaded(std::string path, const Bitmap& picture);
    // The file chosen for "L" could not be read: the failure comes back to
    // be reported, the sheet stays as it was, and the next choice starts at
    // path all the same.
    DeskEffects sheetUnread(std::string path, Failure failure);

    // The timer, once a second: the first tick also places and opens the
    // calendar as the settings said.
    DeskEffects tick(LocalTime now);
    // A second that begins before the timer's first tick is due: it shows
    // the new second on the clock row and nothing else, so the first tick's
    // work still waits for the timer.
    DeskEffects clockTick(LocalTime now);

    DeskEffects click(DeskButton button, LocalTime now);
    // Every command but saving, which the program does with SaveParameter.
    DeskEffects command(MenuCommand command, LocalTime now);

    // A mouse button pressed on a window's picture at grab, in the window's
    // own pixels: the drag starts there.
    DeskEffects press(WindowRole window, Place grab);
    // The pointer at that point of the screen: a window being dragged goes
    // where the point grabbed lies under it.
    DeskEffects moveTo(WindowRole window, Place pointer);
    // The release ends the drag; the right button on the strip then opens
    // the menu.
    DeskEffects release(WindowRole window, MouseButton button);
    // A window put elsewhere by something else, such as the window manager.
    void moved(WindowRole window, Place place);
    // Whether the desktop will start the program at log-in, as the program
    // found the autostart entry: at start-up, after each change and before
    // the menu opens, since the desktop's own settings may change it too.
    void autostartFound(bool active) { m_autostartChecked = active; }

    // The queries.

    // The values to save: the places as they are now, the width and height,
    // and CalDisp as it stands (before the first tick: as read); the zoom
    // once one was chosen from the menu or read from the file.
    Settings SaveParameter() const;
    // False while one of the inputs above is running: no input is ever
    // taken while another is on the stack, since every loop of the program's
    // own (the dialogs, the menu) runs after the desk has answered.
    bool betweenInputs() const { return m_inputsRunning == 0; }

    const CalcEngine& engine() const { return m_keypad.engine(); }
    // Every pixel of both windows is shown as a zoom x zoom block; sizes,
    // places of the buttons and drags are in screen pixels.
    const StripLayout& layout() const { return m_layout; }
    const CalendarState& calendar() const { return m_calendar; }
    bool autostartChecked() const { return m_autostartChecked; }
    MenuChecks menuChecks() const
    {
        return {m_layout.calcRowChecked(), m_calendar.checked(), m_autostartChecked, m_layout.zoom};
    }
    bool dragging(WindowRole window) const { return dragOf(window).active; }
    Place place(WindowRole window) const;
    const std::string& lastSheetPath() const { return m_lastSheetPath; }
    const Bitmap& image() const { return m_image; }
    const Bitmap& fontImage() const { return m_fontImage; }
    const MonthView& view() const { return m_view; }

private:
    // Counts the inputs on the stack for as long as it lives.
    class InputScope {
    public:
        explicit InputScope(Desk& desk) : m_desk(desk) { ++m_desk.m_inputsRunning; }
        ~InputScope() { --m_desk.m_inputsRunning; }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        Desk& m_desk;
    };

    struct Drag {
        bool active = false;
        Place grab;
    };

    // The steps, named as the program's design names them where it does.
    // The settings as read: the strip's place, width and height (only 24
    // shows the calculator row), and the calendar's flag and place, which
    // wait for the first tick. A Zoom of 1 to 4 is the zoom, and is saved
    // again; any other, or none, leaves the screen's zoom, unsaved.
    void LoadParameter(const Settings& settings, LocalTime now, DeskEffects& effects);
    // A new width in cells: both rows drawn again.
    void DispInit(int cellCount, LocalTime now, DeskEffects& effects);
    // The calculator row shown or hidden.
    void FlipDispSet(DeskEffects& effects);
    // The calendar shown, or closed when it was.
    void DispCalendar(LocalTime now, DeskEffects& effects);
    void closeCalendar(DeskEffects& effects);
    void applyDeferredCalendarSettings(LocalTime now, DeskEffects& effects);
    // The rows drawn into the surface (the free TimeDisplay and CalcDisplay
    // draw them), and marked for the screen.
    void drawClock(LocalTime now, DeskEffects& effects);
    void drawCalculator(DeskEffects& effects);
    void setClientHeight(long long height, DeskEffects& effects);
    void setZoom(int factor, DeskEffects& effects);
    void repaint(unsigned rows, DeskEffects& effects) const;
    Drag& dragOf(WindowRole window) { return window == WindowRole::strip ? m_stripDrag : m_calendarDrag; }
    const Drag& dragOf(WindowRole window) const { return window == WindowRole::strip ? m_stripDrag : m_calendarDrag; }

    Keypad m_keypad;
    // The number last copied, which the effects' copyText points into.
    NumberText m_copied;
    Bitmap m_image{surface::width, surface::height, colour::black};
    Bitmap m_fontImage;
    // The clock's cells of m_fontImage, which the seconds are drawn from.
    ClockGlyphs m_clockGlyphs{m_fontImage};
    // Counts the sheets loaded, so that a clock drawn with an older one is
    // known to be out of date.
    unsigned m_sheetGeneration = 0;
    // The clock as the screen was last asked to show it.
    struct ShownClock {
        ClockCells cells;
        int cellCount = 0;
        unsigned sheet = 0;
    };
    std::optional<ShownClock> m_shownClock;
    // The calculator row as last drawn into the surface, which is what the
    // screen shows of it once the row's changes are put.
    struct ShownReadout {
        ReadoutLayout layout;
        unsigned sheet = 0;
    };
    std::optional<ShownReadout> m_shownReadout;
    MonthView m_view;

    StripLayout m_layout;
    CalendarState m_calendar;
    bool m_autostartChecked = false;
    int m_screenZoom = zoom::smallest;
    bool m_zoomChosen = false;
    Place m_stripPlace = stripFirstPlace;
    Place m_calendarPlace = calendarFirstPlace;
    Drag m_stripDrag;
    Drag m_calendarDrag;
    std::string m_lastSheetPath;
    int m_inputsRunning = 0;
};
