#include "desk/Desk.h"

#include <algorithm>
#include <utility>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "display/SheetLayout.h"
#include "engine/Readout.h"
#include "startup/Version.h"

namespace {

// The first line names the release this copy was built from; for 0.50 it
// reads "Abacino Version 0.50".
const std::string aboutText = "Abacino Version " + std::string(programVersion) + "\n"
    "A clock, a pocket calculator and a month calendar for the desktop.\n"
    "Written by the Abacino developers, with FLTK.";

} // namespace

// The desk's sheet is drawn afresh rather than copied from the built-in one
// kept for the tools: a copy would leave that one in memory, 20 kB the
// program never reads again.
Desk::Desk()
    : m_fontImage(buildSheet(sheetStyle::builtin))
{
}

DeskEffects Desk::FormCreate(const Settings& settings, LocalTime now)
{
    const InputScope scope(*this);
    m_keypad.ResetEngine();
    DeskEffects drawn;
    DispInit(9, now, drawn);
    m_calendar.calDisp = 0;
    m_calendar.pendingPlace = CalendarState{}.pendingPlace;
    m_calendar.firstTickDue = true;
    DeskEffects effects;
    LoadParameter(settings, now, effects);
    // The settings' sizes and places stand; the rows drawn at nine cells
    // go to the screen as well, the clock row whole, and the calculator
    // row too.
    effects.screen.repaintRows |= drawn.screen.repaintRows;
    effects.screen.clockChangedFrom = std::min(effects.screen.clockChangedFrom, drawn.screen.clockChangedFrom);
    effects.screen.calcChangedFrom = 0;
    effects.screen.calcChangedTo = ScreenChanges::rowEnd;
    return effects;
}

void Desk::LoadParameter(const Settings& settings, LocalTime now, DeskEffects& effects)
{
    m_zoomChosen = settings.zoom && zoom::valid(*settings.zoom);
    setZoom(m_zoomChosen ? *settings.zoom : m_screenZoom, effects);
    m_stripPlace = {settings.left, settings.top};
    effects.screen.stripPlace = m_stripPlace;
    DispInit(settings.width, now, effects);
    setClientHeight(settings.height, effects);
    // Two flips turn every height but 24 into 12.
    FlipDispSet(effects);
    FlipDispSet(effects);
    m_calendar.calDisp = settings.calDisp;
    m_calendar.pendingPlace = {settings.calLeft, settings.calTop};
}

Settings Desk::SaveParameter() const
{
    Settings settings;
    settings.left = m_stripPlace.x;
    settings.top = m_stripPlace.y;
    settings.width = m_layout.cellCount;
    settings.height = static_cast<std::int32_t>(m_layout.clientHeight);
    settings.calDisp = m_calendar.calDisp;
    settings.calLeft = m_calendarPlace.x;
    settings.calTop = m_calendarPlace.y;
    if (m_zoomChosen)
        settings.zoom = m_layout.zoom;
    return settings;
}

DeskEffects Desk::pressKey(const KeyInput& press, LocalTime now)
{
    return pressKey(press, [&now] { return now; });
}

DeskEffects Desk::pressKey(const KeyInput& press, const std::function<LocalTime()>& readTime)
{
    const InputScope scope(*this);
    DeskEffects effects;
    const KeyMeaning meaning = meaningOfKey(press);
    switch (meaning.action) {
    case KeyAction::nothing:
        break;
    case KeyAction::engineKey:
        effects.requests.failure = pressEngineKey(m_keypad, meaning.key, m_layout.cellCount);
        break;
    case KeyAction::loadSheet:
        effects.requests.chooseSheet = m_lastSheetPath;
        break;
    case KeyAction::flipCalcRow:
        FlipDispSet(effects);
        break;
    case KeyAction::toggleCalendar:
        DispCalendar(readTime(), effects);
        break;
    case KeyAction::copyNumber:
        m_copied = copyText(m_keypad.engine());
        effects.requests.copyText = m_copied.view();
        break;
    case KeyAction::pasteNumber:
        effects.requests.paste = true;
        break;
    }
    // A failing step ends the handler: the row is not drawn again.
    if (!effects.requests.failure)
        drawCalculator(effects);
    return effects;
}

DeskEffects Desk::paste(std::string_view text)
{
    const InputScope scope(*this);
    DeskEffects effects;
    effects.requests.failure = m_keypad.paste(text, m_layout.cellCount);
    if (!effects.requests.failure)
        drawCalculator(effects);
    return effects;
}

DeskEffects Desk::sheetLoaded(std::string path, const Bitmap& picture)
{
    const InputScope scope(*this);
    m_lastSheetPath = std::move(path);
    copyPictureIntoSheet(m_fontImage, picture);
    m_clockGlyphs = ClockGlyphs(m_fontImage);
    ++m_sheetGeneration;
    DeskEffects effects;
    drawCalculator(effects);
    return effects;
}

DeskEffects Desk::sheetUnread(std::string path, Failure failure)
{
    const InputScope scope(*this);
    m_lastSheetPath = std::move(path);
    DeskEffects effects;
    effects.requests.failure = std::move(failure);
    return effects;
}

[[gnu::hot]] DeskEffects Desk::tick(LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    if (m_calendar.firstTickDue) {
        m_calendar.firstTickDue = false;
        applyDeferredCalendarSettings(now, effects);
    }
    drawClock(now, effects);
    return effects;
}

[[gnu::hot]] DeskEffects Desk::clockTick(LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    drawClock(now, effects);
    return effects;
}

DeskEffects Desk::click(DeskButton button, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    switch (button) {
    case DeskButton::calcRow:
        FlipDispSet(effects);
        break;
    case DeskButton::calendar:
        DispCalendar(now, effects);
        break;
    case DeskButton::prev:
        effects.requests.failure = m_view.Prev();
        effects.screen.calendarRepaint = true;
        break;
    case DeskButton::next:
        effects.requests.failure = m_view.Next();
        effects.screen.calendarRepaint = true;
        break;
    case DeskButton::close:
        closeCalendar(effects);
        break;
    }
    return effects;
}

DeskEffects Desk::command(MenuCommand command, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    switch (command) {
    case MenuCommand::flipCalcRow:
        FlipDispSet(effects);
        break;
    case MenuCommand::flipCalendar:
        DispCalendar(now, effects);
        break;
    case MenuCommand::width8:
        DispInit(9, now, effects);
        break;
    case MenuCommand::width10:
        DispInit(11, now, effects);
        break;
    case MenuCommand::width12:
        DispInit(13, now, effects);
        break;
    case MenuCommand::saveSettings:
        // The file is the program's business; it saves SaveParameter's values.
        break;
    case MenuCommand::about:
        effects.requests.message = aboutText.c_str();
        break;
    case MenuCommand::exit:
        m_calendar.onScreen = false;
        effects.screen.closeBoth = true;
        break;
    case MenuCommand::flipAutostart:
        // The check mark follows the entry once the program has written or
        // removed it, so a failed write leaves it as it was.
        effects.requests.autostart = m_autostartChecked ? AutostartChange::disable : AutostartChange::enable;
        break;
    case MenuCommand::zoom1:
    case MenuCommand::zoom2:
    case MenuCommand::zoom3:
    case MenuCommand::zoom4:
        m_zoomChosen = true;
        setZoom(zoom::smallest + static_cast<int>(command) - static_cast<int>(MenuCommand::zoom1), effects);
        setClientHeight(m_layout.clientHeight, effects);
        break;
    }
    return effects;
}

DeskEffects Desk::press(WindowRole window, Place grab)
{
    const InputScope scope(*this);
    dragOf(window) = {true, grab};
    return {};
}

DeskEffects Desk::moveTo(WindowRole window, Place pointer)
{
    const InputScope scope(*this);
    DeskEffects effects;
    const Drag& drag = dragOf(window);
    if (!drag.active)
        return effects;
    // The place follows from where the pointer is now, never from adding up
    // its steps, so motion events that arrive late or merged lose nothing.
    const Place place{pointer.x - drag.grab.x, pointer.y - drag.grab.y};
    moved(window, place);
    if (window == WindowRole::strip)
        effects.screen.stripPlace = place;
    else
        effects.screen.calendarPlace = place;
    return effects;
}

DeskEffects Desk::release(WindowRole window, MouseButton button)
{
    const InputScope scope(*this);
    dragOf(window).active = false;
    DeskEffects effects;
    effects.requests.openMenu = window == WindowRole::strip && button == MouseButton::right;
    return effects;
}

void Desk::moved(WindowRole window, Place place)
{
    (window == WindowRole::strip ? m_stripPlace : m_calendarPlace) = place;
}

Place Desk::place(WindowRole window) const
{
    return window == WindowRole::strip ? m_stripPlace : m_calendarPlace;
}

void Desk::DispInit(int cellCount, LocalTime now, DeskEffects& effects)
{
    m_layout.cellCount = cellCount;
    setClientHeight(m_layout.clientHeight, effects);
    drawClock(now, effects);
    drawCalculator(effects);
}

void Desk::FlipDispSet(DeskEffects& effects)
{
    setClientHeight(m_layout.calcRowChecked() ? surface::rowHeight : surface::bothRowsHeight, effects);
}

void Desk::DispCalendar(LocalTime now, DeskEffects& effects)
{
    if (m_calendar.calDisp != 0) {
        closeCalendar(effects);
        return;
    }
    // The calendar takes its own copy of the sheet at every showing. A
    // calendar already on the screen is not being shown again: it comes to
    // the front and keeps its month.
    m_view.setFontImage(m_fontImage);
    if (!m_calendar.onScreen) {
        effects.requests.failure = m_view.OnShow(now.date);
        effects.screen.calendarRepaint = true;
    }
    m_calendar.onScreen = true;
    effects.screen.calendar = CalendarChange::show;
    m_calendar.calDisp = 1;
}

void Desk::closeCalendar(DeskEffects& effects)
{
    m_calendar.onScreen = false;
    effects.screen.calendar = CalendarChange::hide;
    m_calendar.calDisp = 0;
}

void Desk::applyDeferredCalendarSettings(LocalTime now, DeskEffects& effects)
{
    if (m_calendar.pendingPlace.x > 0) {
        m_calendarPlace = m_calendar.pendingPlace;
        effects.screen.calendarPlace = m_calendarPlace;
    }
    if (m_calendar.calDisp != 0) {
        m_calendar.calDisp = 0;
        DispCalendar(now, effects);
    }
}

[[gnu::hot]] void Desk::drawClock(LocalTime now, DeskEffects& effects)
{
    const int cellCount = m_layout.cellCount;
    const ClockCells cells = clockCells(now.time);
    if (m_shownClock && m_shownClock->cellCount == cellCount && m_shownClock->sheet == m_sheetGeneration) {
        // Most seconds turn only the last cell or two: they are redrawn,
        // and the screen needs just them, from the leftmost that differs.
        // Only this draws the clock row, so the rest of it still holds the
        // same cells.
        int changed = static_cast<int>(cells.size()) - 1;
        while (changed >= 0
               && cells[static_cast<std::size_t>(changed)] == m_shownClock->cells[static_cast<std::size_t>(changed)])
            --changed;
        changed = std::max(changed, 0);
        drawClockCells(m_image, m_clockGlyphs, cellCount, cells, changed + 1);
        const long long left = surface::rowsWidth(static_cast<long long>(cellCount) - changed - 1);
        effects.screen.clockChangedFrom = static_cast<int>(std::clamp<long long>(left, 0, surface::width));
    } else {
        TimeDisplay(m_image, m_fontImage, cellCount, now.time);
    }
    m_shownClock = ShownClock{cells, cellCount, m_sheetGeneration};
    repaint(stripRow::clock, effects);
}

void Desk::drawCalculator(DeskEffects& effects)
{
    const ReadoutLayout readout = layoutReadout(m_keypad.engine(), m_layout.cellCount);
    drawReadout(m_image, m_fontImage, readout);
    // A key mostly changes a few cells; the screen needs just them, unless
    // the row was drawn at another width or with another sheet.
    int from = 0;
    int to = ScreenChanges::rowEnd;
    if (m_shownReadout && m_shownReadout->layout.cellCount == readout.cellCount
        && m_shownReadout->sheet == m_sheetGeneration) {
        const ReadoutCells changed = changedCells(m_shownReadout->layout, readout);
        from = glyph::cellWidth * changed.first;
        to = glyph::cellWidth * changed.last;
    }
    m_shownReadout = ShownReadout{readout, m_sheetGeneration};
    // Every key redraws the row; when nothing of it changed, the part to
    // put is empty.
    ScreenChanges& screen = effects.screen;
    if ((screen.repaintRows & stripRow::calculator) && screen.calcChangedFrom < screen.calcChangedTo) {
        if (from < to) {
            from = std::min(from, screen.calcChangedFrom);
            to = std::max(to, screen.calcChangedTo);
        } else {
            from = screen.calcChangedFrom;
            to = screen.calcChangedTo;
        }
    }
    screen.calcChangedFrom = from;
    screen.calcChangedTo = to;
    repaint(stripRow::calculator, effects);
}

[[gnu::hot]] void Desk::repaint(unsigned rows, DeskEffects& effects) const
{
    // A hidden calculator row keeps being drawn into the surface, but there
    // is nothing to send to the screen for it.
    if (!m_layout.calcRowShown())
        rows &= ~stripRow::calculator;
    effects.screen.repaintRows |= rows;
}

void Desk::setClientHeight(long long height, DeskEffects& effects)
{
    m_layout.clientHeight = height;
    effects.screen.stripSize = m_layout.size();
}

void Desk::setZoom(int factor, DeskEffects& effects)
{
    m_layout.zoom = factor;
    effects.screen.zoom = factor;
}
