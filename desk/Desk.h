#pragma once
// The whole accessory without a toolkit: the calculator, the strip's width,
// surface and rows, the calendar's state and month view, the glyph sheet and
// the drags. Each input is a method, with the local time passed in where it
// matters, and each gives back what the screen must change and what the
// program must ask for (DeskEffects). It opens no window, reads no clock,
// touches no file and calls nothing outside: the settings come and go as
// data, and whatever is asked of the world (a sheet's file, the clipboard's
// text) comes back later as an input of its own.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/MonthView.h"
#include "desk/DeskEffects.h"
#include "desk/LocalTime.h"
#include "desk/Zoom.h"
#include "display/Bitmap.h"
#include "display/ClockRow.h"
#include "display/Surface.h"
#include "engine/CalcEngine.h"
#include "engine/KeyInput.h"
#include "engine/Keypad.h"
#include "engine/NumberText.h"
#include "settings/Settings.h"

class Desk {
public:
    // The strip's drawing surface; the window shows its top-left part 1:1.
    static constexpr int surfaceWidth = surface::width;
    static constexpr int surfaceHeight = surface::height;

    Desk();

    // The zoom the screen asks for, from its resolution in dots per inch:
    // the zoom of every start whose settings name none.
    void screenDpi(std::optional<double> dpi) { m_screenZoom = zoom::forDpi(dpi); }

    // A new start: a fresh engine, both rows drawn at nine cells, the
    // calendar hidden and waiting for the first tick, then the settings.
    DeskEffects FormCreate(const Settings& settings, LocalTime now);
    // The settings as read: the strip's place, width and height (only 24
    // shows the calculator row), and the calendar's flag and place, which
    // wait for the first tick. A Zoom of 1 to 4 is the zoom, and is saved
    // again; any other, or none, leaves the screen's zoom, unsaved.
    DeskEffects LoadParameter(const Settings& settings, LocalTime now);
    // The values to save: the places as they are now, the width and height,
    // and CalDisp as it stands (before the first tick: as read); the zoom
    // once one was chosen from the menu or read from the file.
    Settings SaveParameter() const;

    // A key going down in either window, as the window describes it: the
    // one key path. What it means is meaningOfKey's answer: an engine key,
    // "L" (the effects ask for a sheet's file to be chosen, which comes back
    // to sheetLoaded or sheetUnread), "c" (the calculator row), "d" (the
    // calendar), copy (the effects carry the text for the selections) or
    // paste (the effects ask for the clipboard, whose text comes back to
    // paste). Every key then redraws the calculator row; a failing key
    // skips that redraw.
    DeskEffects pressKey(const KeyInput& press, LocalTime now);
    // The two handlers of the program's design as forms of pressKey: a key
    // known by its code alone (Delete, Backspace, Escape), and the one
    // character a key typed.
    DeskEffects FormKeyDown(int keyCode, LocalTime now);
    DeskEffects FormKeyPress(char key, LocalTime now);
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
    // Every command but saving, which the windows do with SaveParameter.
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
    // Whether the desktop will start the program at log-in, as the windows
    // found the autostart entry: at start-up, after each change and before
    // the menu opens, since the desktop's own settings may change it too.
    void autostartFound(bool active) { m_autostartChecked = active; }

    // The steps, named as the program's design names them.
    DeskEffects DispInit(int cellCount, LocalTime now);
    DeskEffects FlipDispSet();
    DeskEffects DispCalendar(LocalTime now);
    DeskEffects CloseCalendar();

    // False while one of the inputs above is running: no input is ever
    // taken while another is on the stack, since every loop of the program's
    // own (the dialogs, the menu) runs after the desk has answered.
    bool betweenInputs() const { return m_inputsRunning == 0; }

    const CalcEngine& engine() const { return m_keypad.engine(); }
    int CellCount() const { return m_cellCount; }
    long long clientHeight() const { return m_clientHeight; }
    int CalendarShown() const { return m_calendarShown; }
    bool FirstTick() const { return m_firstTick; }
    bool calcRowChecked() const { return m_calcRowChecked; }
    bool calendarChecked() const { return m_calendarChecked; }
    bool calendarOnScreen() const { return m_calendarOnScreen; }
    bool autostartChecked() const { return m_autostartChecked; }
    MenuChecks menuChecks() const { return {m_calcRowChecked, m_calendarChecked, m_autostartChecked, m_zoom}; }
    // Every pixel of both windows is shown as a zoom x zoom block; sizes,
    // places of the buttons and drags are in screen pixels.
    int zoom() const { return m_zoom; }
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

    void TimeDisplay(LocalTime now, DeskEffects& effects);
    void CalcDisplay(DeskEffects& effects);
    void setClientSize(long long width, long long height, DeskEffects& effects);
    void setZoom(int factor, DeskEffects& effects);
    void flip(DeskEffects& effects);
    void dispCalendar(LocalTime now, DeskEffects& effects);
    void closeCalendar(DeskEffects& effects);
    void applyDeferredCalendarSettings(LocalTime now, DeskEffects& effects);
    void repaint(unsigned rows, DeskEffects& effects) const;
    Drag& dragOf(WindowRole window) { return window == WindowRole::strip ? m_stripDrag : m_calendarDrag; }
    const Drag& dragOf(WindowRole window) const { return window == WindowRole::strip ? m_stripDrag : m_calendarDrag; }

    Keypad m_keypad;
    // The number last copied, which the effects' copyText points into.
    NumberText m_copied;
    Bitmap m_image{surfaceWidth, surfaceHeight, colour::black};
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
    MonthView m_view;

    int m_cellCount = 9;
    long long m_clientHeight = stripFirstSize.height;
    bool m_calcRowChecked = false;
    // CalDisp as the program keeps it: any value read stands until the
    // first tick, then it is 0 or 1.
    int m_calendarShown = 0;
    bool m_calendarChecked = false;
    bool m_calendarOnScreen = false;
    bool m_autostartChecked = false;
    int m_screenZoom = zoom::smallest;
    int m_zoom = zoom::smallest;
    bool m_zoomChosen = false;
    bool m_firstTick = true;
    int m_pendingCalLeft = -1;
    int m_pendingCalTop = 0;
    Place m_stripPlace = stripFirstPlace;
    Place m_calendarPlace = calendarFirstPlace;
    Drag m_stripDrag;
    Drag m_calendarDrag;
    std::string m_lastSheetPath;
    int m_inputsRunning = 0;
};
