#include "gui/Application.h"

#include <FL/Fl.H>

#include "gui/Clipboard.h"
#include "gui/SheetLoader.h"
#include "settings/Settings.h"
#include "settings/SettingsPath.h"

Application::Application(Services services)
    : m_services(std::move(services))
    , m_autostart(m_services.autostartPath)
    , m_strip(*this, m_desk.image())
    , m_calendar(*this, m_desk.view().image())
    , m_menu([this](MenuCommand command) { run(command); })
    , m_timer(*this)
{
    LoadParameter();
    if (m_services.startTimer)
        m_timer.start();
}

Application::~Application() = default;

void Application::LoadParameter()
{
    m_iniFileName =
        m_services.settingsPath.empty() ? locateSettingsFile(m_services.executablePath) : m_services.settingsPath;
    // A file that cannot be read is reported, and every key takes its default.
    Settings settings;
    Outcome failure = loadSettingsFile(m_iniFileName, settings);
    if (failure)
        settings = Settings{};
    m_desk.autostartFound(m_autostart.active());
    m_desk.screenDpi(m_services.screenDpi);
    DeskEffects effects = m_desk.FormCreate(settings, now());
    effects.failure = std::move(failure);
    apply(std::move(effects));
}

void Application::SaveParameter()
{
    report(saveSettingsFile(m_iniFileName, m_desk.SaveParameter()));
}

[[gnu::hot]] void Application::writeAutostart(AutostartChange change)
{
    switch (change) {
    case AutostartChange::enable:
        report(m_autostart.enable(m_services.executablePath));
        break;
    case AutostartChange::disable:
        report(m_autostart.disable());
        break;
    case AutostartChange::none:
        return;
    }
    m_desk.autostartFound(m_autostart.active());
}

[[gnu::hot]] void Application::tick()
{
    apply(m_desk.tick(now()));
}

[[gnu::hot]] TickSchedule::Clock::time_point Application::wallTime()
{
    return m_services.wallTime();
}

[[gnu::hot]] void Application::timerTick()
{
    tick();
}

[[gnu::hot]] void Application::clockTick()
{
    apply(m_desk.clockTick(now()));
}

void Application::run(MenuCommand command)
{
    if (command == MenuCommand::saveSettings)
        SaveParameter();
    else
        apply(m_desk.command(command, now()));
}

void Application::keyDown(const KeyInput& press)
{
    apply(m_desk.pressKey(press, now(), *this));
}

void Application::pasted(std::string_view text)
{
    apply(m_desk.paste(text));
}

void Application::mousePressed(WindowRole window, Place grab)
{
    apply(m_desk.press(window, grab));
}

void Application::pointerMoved(WindowRole window, Place pointer)
{
    apply(m_desk.moveTo(window, pointer));
}

void Application::mouseReleased(WindowRole window, MouseButton button)
{
    apply(m_desk.release(window, button));
}

void Application::buttonClicked(DeskButton button)
{
    apply(m_desk.click(button, now()));
}

void Application::closeAsked(WindowRole window)
{
    // The window manager's close of the calendar is its close button; of
    // the strip, "exit".
    if (window == WindowRole::calendar)
        buttonClicked(DeskButton::close);
    else
        run(MenuCommand::exit);
}

void Application::windowMoved(WindowRole window, Place place)
{
    m_desk.moved(window, place);
}

std::optional<std::string> Application::choose(const std::string& lastPath)
{
    return m_services.chooseFile(lastPath);
}

Outcome Application::load(const std::string& path, Bitmap& picture)
{
    return loadBmpPicture(path, picture);
}

[[gnu::hot]] void Application::apply(DeskEffects effects)
{
    if (effects.zoom) {
        m_strip.setZoom(*effects.zoom);
        m_calendar.setZoom(*effects.zoom);
    }
    if (effects.stripPlace)
        m_strip.placeAt(*effects.stripPlace);
    if (effects.stripSize)
        m_strip.setClientSize(*effects.stripSize);
    if (effects.repaintRows)
        m_strip.repaintRows(effects.repaintRows, effects.clockChangedFrom);
    if (effects.calendarPlace)
        m_calendar.placeAt(*effects.calendarPlace);
    if (effects.calendarRepaint)
        m_calendar.redraw();
    switch (effects.calendar) {
    case CalendarChange::show:
        showInPlace(m_calendar);
        makeActive(m_calendar);
        break;
    case CalendarChange::hide:
        m_calendar.hide();
        break;
    case CalendarChange::none:
        break;
    }
    writeAutostart(effects.autostart);
    if (effects.openMenu)
        m_desk.autostartFound(m_autostart.active());
    m_menu.setChecks(m_desk);
    if (effects.closeBoth) {
        m_calendar.hide();
        m_strip.hide();
    }
    if (effects.copyText)
        copyToSelections(*effects.copyText);
    // The text comes back later as FL_PASTE, to pasted.
    if (effects.requestPaste)
        requestClipboardText(m_strip);
    if (effects.message)
        m_services.showMessage(effects.message);
    report(effects.failure);
    if (effects.openMenu)
        m_menu.popup(Fl::event_x(), Fl::event_y());
}

[[gnu::hot]] void Application::report(const Outcome& outcome)
{
    // The one place a failure is shown, whichever handler met it.
    if (outcome)
        m_services.reportError(outcome->text);
}
