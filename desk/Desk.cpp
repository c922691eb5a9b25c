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

// The calculator row's height, and the strip's with both rows.
constexpr long long rowHeight = 12;
constexpr long long bothRowsHeight = 24;

} // namespace

Desk::Desk()
    : m_fontImage(builtinSheet())
{
}

DeskEffects Desk::FormCreate(const Settings& settings, LocalTime now)
{
    const InputScope scope(*this);
    m_keypad.ResetEngine();
    DeskEffects effects = DispInit(9, now);
    m_calendarShown = 0;
    m_pendingCalLeft = -1;
    m_firstTick = true;
    DeskEffects loaded = LoadParameter(settings, now);
    loaded.screen.repaintRows |= effects.screen.repaintRows;
    loaded.screen.clockChangedFrom = std::min(loaded.screen.clockChangedFrom, effects.screen.clockChangedFrom);
    return loaded;
}

DeskEffects Desk::LoadParameter(const Settings& settings, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    m_zoomChosen = settings.zoom && zoom::valid(*settings.zoom);
    setZoom(m_zoomChosen ? *settings.zoom : m_screenZoom, effects);
    m_stripPlace = {settings.left, settings.top};
    effects.screen.stripPlace = m_stripPlace;
    m_cellCount = settings.width;
    setClientSize(6LL * m_cellCount, m_clientHeight, effects);
    TimeDisplay(now, effects);
    CalcDisplay(effects);
    setClientSize(6LL * m_cellCount, settings.height, effects);
    // Two flips turn every height but 24 into 12 and set the check mark.
    flip(effects);
    flip(effects);
    m_calendarShown = settings.calDisp;
    m_pendingCalLeft = settings.calLeft;
    m_pendingCalTop = settings.calTop;
    return effects;
}

Settings Desk::SaveParameter() const
{
    Settings settings;
    settings.left = m_stripPlace.x;
    settings.top = m_stripPlace.y;
    settings.width = m_cellCount;
    settings.height = static_cast<std::int32_t>(m_clientHeight);
    settings.calDisp = m_calendarShown;
    settings.calLeft = m_calendarPlace.x;
    settings.calTop = m_calendarPlace.y;
    if (m_zoomChosen)
        settings.zoom = m_zoom;
    return settings;
}

DeskEffects Desk::pressKey(const KeyInput& press, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    const KeyMeaning meaning = meaningOfKey(press);
    switch (meaning.action) {
    case KeyAction::nothing:
        break;
    case KeyAction::engineKey:
        effects.requests.failure = pressEngineKey(m_keypad, meaning.key, m_cellCount);
        break;
    case KeyAction::loadSheet:
        effects.requests.chooseSheet = m_lastSheetPath;
        break;
    case KeyAction::flipCalcRow:
        flip(effects);
        break;
    case KeyAction::toggleCalendar:
        dispCalendar(now, effects);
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
        CalcDisplay(effects);
    return effects;
}

DeskEffects Desk::FormKeyDown(int keyCode, LocalTime now)
{
    return pressKey({.code = keyCode, .text = {}}, now);
}

DeskEffects Desk::FormKeyPress(char key, LocalTime now)
{
    return pressKey({.code = 0, .text = {&key, 1}}, now);
}

DeskEffects Desk::paste(std::string_view text)
{
    const InputScope scope(*this);
    DeskEffects effects;
    effects.requests.failure = m_keypad.paste(text, m_cellCount);
    if (!effects.requests.failure)
        CalcDisplay(effects);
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
    CalcDisplay(effects);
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
    if (m_firstTick) {
        m_firstTick = false;
        applyDeferredCalendarSettings(now, effects);
    }
    TimeDisplay(now, effects);
    return effects;
}

[[gnu::hot]] DeskEffects Desk::clockTick(LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    TimeDisplay(now, effects);
    return effects;
}

DeskEffects Desk::click(DeskButton button, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    switch (button) {
    case DeskButton::calcRow:
        flip(effects);
        break;
    case DeskButton::calendar:
        dispCalendar(now, effects);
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
    switch (command) {
    case MenuCommand::flipCalcRow:
        return FlipDispSet();
    case MenuCommand::flipCalendar:
        return DispCalendar(now);
    case MenuCommand::width8:
        return DispInit(9, now);
    case MenuCommand::width10:
        return DispInit(11, now);
    case MenuCommand::width12:
        return DispInit(13, now);
    case MenuCommand::saveSettings:
        // The file is the windows' business; they save SaveParameter's values.
        return {};
    case MenuCommand::about: {
        DeskEffects effects;
        effects.requests.message = aboutText.c_str();
        return effects;
    }
    case MenuCommand::exit: {
        DeskEffects effects;
        m_calendarOnScreen = false;
        effects.screen.closeBoth = true;
        return effects;
    }
    case MenuCommand::flipAutostart: {
        // The check mark follows the entry once the windows have written or
        // removed it, so a failed write leaves it as it was.
        DeskEffects effects;
        effects.requests.autostart = m_autostartChecked ? AutostartChange::disable : AutostartChange::enable;
        return effects;
    }
    case MenuCommand::zoom1:
    case MenuCommand::zoom2:
    case MenuCommand::zoom3:
    case MenuCommand::zoom4: {
        DeskEffects effects;
        m_zoomChosen = true;
        setZoom(zoom::smallest + static_cast<int>(command) - static_cast<int>(MenuCommand::zoom1), effects);
        setClientSize(6LL * m_cellCount, m_clientHeight, effects);
        return effects;
    }
    }
    return {};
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
    const InputScope scope(*this);
    (window == WindowRole::strip ? m_stripPlace : m_calendarPlace) = place;
}

Place Desk::place(WindowRole window) const
{
    return window == WindowRole::strip ? m_stripPlace : m_calendarPlace;
}

DeskEffects Desk::DispInit(int cellCount, LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    m_cellCount = cellCount;
    setClientSize(6LL * cellCount, m_clientHeight, effects);
    TimeDisplay(now, effects);
    CalcDisplay(effects);
    return effects;
}

DeskEffects Desk::FlipDispSet()
{
    const InputScope scope(*this);
    DeskEffects effects;
    flip(effects);
    return effects;
}

DeskEffects Desk::DispCalendar(LocalTime now)
{
    const InputScope scope(*this);
    DeskEffects effects;
    dispCalendar(now, effects);
    return effects;
}

DeskEffects Desk::CloseCalendar()
{
    const InputScope scope(*this);
    DeskEffects effects;
    closeCalendar(effects);
    return effects;
}

[[gnu::hot]] void Desk::TimeDisplay(LocalTime now, DeskEffects& effects)
{
    const ClockCells cells = clockCells(now.time);
    if (m_shownClock && m_shownClock->cellCount == m_cellCount && m_shownClock->sheet == m_sheetGeneration) {
        // Most seconds turn only the last cell or two: they are redrawn,
        // and the screen needs just them, from the leftmost that differs.
        // Only this draws the clock row, so the rest of it still holds the
        // same cells.
        int changed = static_cast<int>(cells.size()) - 1;
        while (changed >= 0
               && cells[static_cast<std::size_t>(changed)] == m_shownClock->cells[static_cast<std::size_t>(changed)])
            --changed;
        changed = std::max(changed, 0);
        drawClockCells(m_image, m_clockGlyphs, m_cellCount, cells, changed + 1);
        const long long left = glyph::cellWidth * (static_cast<long long>(m_cellCount) - changed - 1);
        effects.screen.clockChangedFrom = static_cast<int>(std::clamp<long long>(left, 0, surface::width));
    } else {
        ::TimeDisplay(m_image, m_fontImage, m_cellCount, now.time);
    }
    m_shownClock = ShownClock{cells, m_cellCount, m_sheetGeneration};
    repaint(stripRow::clock, effects);
}

void Desk::CalcDisplay(DeskEffects& effects)
{
    ::CalcDisplay(m_image, m_fontImage, m_keypad.engine(), m_cellCount);
    repaint(stripRow::calculator, effects);
}

[[gnu::hot]] void Desk::repaint(unsigned rows, DeskEffects& effects) const
{
    // A hidden calculator row keeps being drawn into the surface, but there
    // is nothing to send to the screen for it.
    if (m_clientHeight <= rowHeight)
        rows &= ~stripRow::calculator;
    effects.screen.repaintRows |= rows;
}

void Desk::setClientSize(long long width, long long height, DeskEffects& effects)
{
    m_clientHeight = height;
    effects.screen.stripSize = StripSize{width * m_zoom, height * m_zoom};
}

void Desk::setZoom(int factor, DeskEffects& effects)
{
    m_zoom = factor;
    effects.screen.zoom = factor;
}

void Desk::flip(DeskEffects& effects)
{
    m_calcRowChecked = m_clientHeight != bothRowsHeight;
    setClientSize(6LL * m_cellCount, m_calcRowChecked ? bothRowsHeight : rowHeight, effects);
}

void Desk::dispCalendar(LocalTime now, DeskEffects& effects)
{
    if (m_calendarShown != 0) {
        closeCalendar(effects);
        return;
    }
    // The calendar takes its own copy of the sheet at every showing. A
    // calendar already on the screen is not being shown again: it comes to
    // the front and keeps its month.
    m_view.setFontImage(m_fontImage);
    if (!m_calendarOnScreen) {
        effects.requests.failure = m_view.OnShow(now.date);
        effects.screen.calendarRepaint = true;
    }
    m_calendarOnScreen = true;
    effects.screen.calendar = CalendarChange::show;
    m_calendarShown = 1;
    m_calendarChecked = true;
}

void Desk::closeCalendar(DeskEffects& effects)
{
    m_calendarOnScreen = false;
    effects.screen.calendar = CalendarChange::hide;
    m_calendarShown = 0;
    m_calendarChecked = false;
}

void Desk::applyDeferredCalendarSettings(LocalTime now, DeskEffects& effects)
{
    if (m_pendingCalLeft > 0) {
        m_calendarPlace = {m_pendingCalLeft, m_pendingCalTop};
        effects.screen.calendarPlace = m_calendarPlace;
    }
    if (m_calendarShown != 0) {
        m_calendarShown = 0;
        dispCalendar(now, effects);
    }
}
