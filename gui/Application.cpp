#include "gui/Application.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <malloc.h>

#include "gui/FltkOptions.h"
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
    , m_clipboard(*this)
{
    LoadParameter();
    if (m_services.startTimer)
        m_timer.start();
}

Application::~Application() = default;

void Application::start()
{
    m_strip.carryIcons();
    m_calendar.carryIcons();
    m_strip.xclass("abacino");
    m_calendar.xclass("abacino");
    followEveryWorkspace(m_strip);
    followEveryWorkspace(m_calendar);
    show();
    // The strip's showing goes to the X server first; FLTK's own options
    // are read while the window manager maps it.
    XFlush(fl_display);
    settleFltkOptions();
    // Start-up leaves blocks freed here and there in the heap: the settings
    // file's text, the icons' pictures and FLTK's copies of them, replies
    // of the X server's. The C library keeps their pages for the next
    // blocks; those wholly inside free blocks go back to the system now
    // instead of staying resident, about 20 kB, for as long as the program
    // runs. Nothing of a tick's lies there: a tick allocates nothing.
    malloc_trim(0);
}

void Application::LoadParameter()
{
    m_iniFileName =
        m_services.settingsPath.empty() ? locateSettingsFile(m_services.executablePath) : m_services.settingsPath;
    // A file that cannot be read is reported, and every key takes its default.
    Settings settings;
    Outcome failure = loadSettingsFile(m_iniFileName, settings);
    if (failure)
        settings = Settings{};
    m_desk.autostartFound(m_autostart.startsProgram(m_services.executablePath));
    m_desk.screenDpi(m_services.screenDpi);
    DeskEffects effects = m_desk.FormCreate(settings, now());
    effects.requests.failure = std::move(failure);
    apply(effects);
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
    m_desk.autostartFound(m_autostart.startsProgram(m_services.executablePath));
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
    // The clipboard's text arriving after this key would replace what it did.
    if (meaningOfKey(press).action != KeyAction::nothing)
        m_clipboard.keyTyped();
    apply(m_desk.pressKey(press, [this] { return now(); }));
}

void Application::pasted(std::string_view text)
{
    apply(m_desk.paste(text));
}

void Application::pasteFailed(const Failure& failure)
{
    report(failure);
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

[[gnu::hot]] void Application::apply(const DeskEffects& effects)
{
    carryOut(effects, *this);
}

void Application::setZoom(int factor)
{
    m_strip.setZoom(factor);
    m_calendar.setZoom(factor);
}

void Application::showCalendar()
{
    showInPlace(m_calendar);
    makeActive(m_calendar);
}

void Application::closeBoth()
{
    m_calendar.hide();
    m_strip.hide();
}

void Application::copyToSelections(std::string_view text)
{
    m_clipboard.copy(text);
}

void Application::askForClipboard()
{
    // The text comes back later, to pasted or pasteFailed.
    m_clipboard.requestText();
}

void Application::openMenu()
{
    m_menu.popup(Fl::event_x(), Fl::event_y());
}

void Application::chooseSheet(std::string_view startPath)
{
    // The dialog runs its own event loop, in which the timer goes on
    // ticking; the desk has answered "L" and takes each tick as it comes.
    const auto path = m_services.chooseFile(std::string(startPath), stripArea());
    if (!path)
        return;
    Bitmap picture;
    Outcome failure = loadBmpPicture(*path, picture);
    apply(failure ? m_desk.sheetUnread(*path, std::move(*failure)) : m_desk.sheetLoaded(*path, picture));
}

[[gnu::hot]] void Application::report(const Outcome& outcome)
{
    // The one place a failure is shown, whichever handler met it.
    if (outcome)
        m_services.reportError(outcome->text, stripArea());
}

std::optional<Rect> Application::stripArea()
{
    if (!m_strip.shown())
        return std::nullopt;
    return Rect{m_strip.x(), m_strip.y(), m_strip.x() + m_strip.w(), m_strip.y() + m_strip.h()};
}
