#include "gui/Application.h"

#include <FL/Fl.H>

#include <cmath>

#include "gui/SheetLoader.h"
#include "settings/Settings.h"
#include "settings/SettingsPath.h"

namespace {

// A tick is armed for this long after the second it is to show has begun,
// so that a timer that fires a little early still reads the new second.
constexpr double tickLead = 0.004;

} // namespace

Application::Application(Services services)
    : m_services(std::move(services))
    , m_autostart(m_services.autostartPath)
    , m_strip(*this, m_desk.image())
    , m_calendar(*this, m_desk.view().image())
    , m_menu([this](MenuCommand command) { run(command); })
{
    LoadParameter();
    if (m_services.startTimer)
        armTimer(true);
}

Application::~Application()
{
    Fl::remove_timeout(onTimer, this);
}

void Application::LoadParameter()
{
    m_iniFileName = m_services.settingsPath.empty() ? locateSettingsFile(m_services.executablePath)
                                                    : m_services.settingsPath;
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

void Application::writeAutostart(AutostartChange change)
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

void Application::tick()
{
    apply(m_desk.tick(now()));
}

void Application::run(MenuCommand command)
{
    if (command == MenuCommand::saveSettings)
        SaveParameter();
    else
        apply(m_desk.command(command, now()));
}

void Application::keyDown(std::optional<EngineKey> byKeyCode, std::optional<char> typed)
{
    // The key handler sees every key first; a key that types one character
    // then goes to the press handler as well.
    apply(m_desk.FormKeyDown(byKeyCode));
    if (typed)
        apply(m_desk.FormKeyPress(*typed, now(), *this));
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

void Application::apply(DeskEffects effects)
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
        m_strip.repaintRows(effects.repaintRows);
    if (effects.calendarPlace)
        m_calendar.placeAt(*effects.calendarPlace);
    if (effects.calendarRepaint)
        m_calendar.redraw();
    switch (effects.calendar) {
    case CalendarChange::show:
        m_calendar.show();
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
    if (effects.message)
        m_services.showMessage(effects.message);
    report(effects.failure);
    if (effects.openMenu)
        m_menu.popup(Fl::event_x(), Fl::event_y());
}

void Application::report(const Outcome& outcome)
{
    // The one place a failure is shown, whichever handler met it.
    if (outcome)
        m_services.reportError(outcome->text);
}

void Application::armTimer(bool first)
{
    // Each tick is armed for just after the next wall-clock second begins,
    // so the seconds change on time and a late or early tick, a suspend or a
    // clock change cannot shift the phase for good. The first tick comes
    // about a second after start-up, never sooner than half a second.
    const auto instant = m_services.now();
    const double sinceEpoch = std::chrono::duration<double>(instant.time_since_epoch()).count();
    double delay = std::ceil(sinceEpoch) - sinceEpoch + tickLead;
    if (first ? delay < 0.5 : delay < 0.05)
        delay += 1.0;
    Fl::add_timeout(delay, onTimer, this);
}

void Application::onTimer(void* self)
{
    auto* application = static_cast<Application*>(self);
    application->armTimer(false);
    application->tick();
}
