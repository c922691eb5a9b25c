#include "gui/StripWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <ctime>

#include "gui/CalendarWindow.h"
#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/KeyTable.h"
#include "engine/Readout.h"
#include "display/ButtonFace.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPath.h"
#include "gui/SheetLoader.h"
#include "gui/X11.h"

namespace {

// Places of the items in PopupMenu1.
enum MenuItem : std::size_t { FlipDisp, FlipCalendar, setWidth1, Width8, Width10, Width12, endWidth, saveparams1, about1, exit1 };

constexpr const char* aboutText =
    "Abacino Version 0.50\n"
    "A clock, a pocket calculator and a month calendar for the desktop.\n"
    "Written by the Abacino developers, with FLTK.";

// The X server refuses windows wider or higher than this.
constexpr long long largestWindowSide = 32767;

TimeOfDay localTimeOfDay(Services::Clock::time_point when)
{
    const std::time_t seconds = Services::Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

template <void (Tcalc::*handler)()>
void menuCallback(Fl_Widget*, void* window)
{
    (static_cast<Tcalc*>(window)->*handler)();
}

void saveCallback(Fl_Widget*, void* window)
{
    static_cast<Tcalc*>(window)->SaveParameter();
}

} // namespace

Tcalc::Tcalc(Services services)
    : Fl_Window(862, 129, 96, 68, "Abacino")
    , m_services(std::move(services))
    , m_timer(m_services.now, [this] { Timer1Timer(); }, [this] { TimeDisplay(); })
    , m_fontImage(builtinSheet())
{
    border(0);
    color(FL_BLACK);
    box(FL_NO_BOX);

    makeButtons();
    end();
    makeMenu();

    // Closing by the window manager ends the program like "exit"; Escape,
    // which FLTK would turn into a close, is a key like any other here.
    callback([](Fl_Widget*, void* w) {
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
            return;
        static_cast<Tcalc*>(w)->ClickExit();
    }, this);

    FormCreate();
    if (m_services.startTimer)
        m_timer.start();
}

Tcalc::~Tcalc() = default;

void Tcalc::makeButtons()
{
    m_calcButton = new SmallButton(0, 0, buttons::size, buttons::size);
    m_calendarButton = new SmallButton(0, buttons::size, buttons::size, buttons::size);
    Bitmap calcFace(buttons::size, buttons::size);
    drawButtonFace(calcFace, 0, 0, buttons::calcDot);
    m_calcButton->setFace(calcFace);
    Bitmap calendarFace(buttons::size, buttons::size);
    drawButtonFace(calendarFace, 0, 0, buttons::calendarDot);
    m_calendarButton->setFace(calendarFace);
    m_calcButton->callback([](Fl_Widget*, void* w) { static_cast<Tcalc*>(w)->FlipDispClick(); }, this);
    m_calendarButton->callback([](Fl_Widget*, void* w) { static_cast<Tcalc*>(w)->DispCalendar(); }, this);
    m_calcButton->onRightRelease = [this] { openPopupMenu(); };
    m_calendarButton->onRightRelease = [this] { openPopupMenu(); };
}

void Tcalc::makeMenu()
{
    m_menu[FlipDisp] = {"show calc", 0, menuCallback<&Tcalc::FlipDispClick>, this, FL_MENU_TOGGLE, 0, 0, 0, 0};
    m_menu[FlipCalendar] = {"show calendar", 0, menuCallback<&Tcalc::DispCalendar>, this, FL_MENU_TOGGLE, 0, 0, 0, 0};
    m_menu[setWidth1] = {"calc width", 0, nullptr, nullptr, FL_SUBMENU | FL_MENU_DIVIDER, 0, 0, 0, 0};
    m_menu[Width8] = {"8", 0, menuCallback<&Tcalc::ClickWidth8>, this, 0, 0, 0, 0, 0};
    m_menu[Width10] = {"10", 0, menuCallback<&Tcalc::ClickWidth10>, this, 0, 0, 0, 0, 0};
    m_menu[Width12] = {"12", 0, menuCallback<&Tcalc::ClickWidth12>, this, 0, 0, 0, 0, 0};
    m_menu[saveparams1] = {"save settings", 0, saveCallback, this, 0, 0, 0, 0, 0};
    m_menu[about1] = {"about...", 0, menuCallback<&Tcalc::ClickAbout>, this, 0, 0, 0, 0, 0};
    m_menu[exit1] = {"exit", 0, menuCallback<&Tcalc::ClickExit>, this, 0, 0, 0, 0, 0};
}

void Tcalc::FormCreate()
{
    m_engine.ResetEngine();
    DispInit(9);
    m_calendarShown = 0;
    m_pendingCalLeft = -1;
    m_firstTick = true;
    LoadParameter();
}

void Tcalc::DispInit(int n)
{
    m_cellCount = n;
    setClientSize(6LL * n, m_clientHeight);
    TimeDisplay();
    CalcDisplay();
}

void Tcalc::FlipDispSet()
{
    if (m_clientHeight == 24) {
        setClientSize(6LL * m_cellCount, 12);
        m_menu[FlipDisp].clear();
    } else {
        setClientSize(6LL * m_cellCount, 24);
        m_menu[FlipDisp].set();
    }
}

void Tcalc::setClientSize(long long width, long long height)
{
    m_clientHeight = static_cast<int>(height);
    // A hand-edited width or height can ask for a window the X server cannot
    // make; the window takes the nearest size it can have, and the program
    // goes on with the values as read.
    const int w = static_cast<int>(std::clamp(width, 1LL, largestWindowSide));
    const int h = static_cast<int>(std::clamp(height, 1LL, largestWindowSide));
    if (w != this->w() || h != this->h())
        size(w, h);
}

void Tcalc::FormKeyDown(int key)
{
    if (key == FL_Delete)
        m_engine.ClearEntry();
    CalcDisplay();
}

void Tcalc::FormKeyPress(char key)
{
    switch (commandForKey(key)) {
    case KeyCommand::Digit:
    case KeyCommand::Point:
    case KeyCommand::Operator:
        if (auto failure = applyEngineKey(m_engine, key, m_cellCount))
            return report(failure);
        break;
    case KeyCommand::LoadBitmap:
        if (auto failure = LoadBitmap())
            return report(failure);
        break;
    case KeyCommand::FlipDisp:
        FlipDispSet();
        break;
    case KeyCommand::DispCalendar:
        DispCalendar();
        break;
    case KeyCommand::Ignored:
        break;
    }
    CalcDisplay();
}

void Tcalc::Timer1Timer()
{
    if (m_firstTick) {
        m_firstTick = false;
        applyDeferredCalendarSettings();
    }
    TimeDisplay();
}

void Tcalc::Button1MDown(int x, int y)
{
    m_drag.press(x, y);
}

void Tcalc::Button1MMove(int screenX, int screenY)
{
    m_drag.move(*this, screenX, screenY);
}

void Tcalc::Button1MUp()
{
    m_drag.release();
}

void Tcalc::routeKeyDown()
{
    // The window sees every key first; a key that types one character then
    // goes to the key-press handler as well.
    FormKeyDown(Fl::event_key());
    if (Fl::event_length() == 1)
        FormKeyPress(Fl::event_text()[0]);
}

void Tcalc::ClickAbout()
{
    m_services.showMessage(aboutText);
}

void Tcalc::ClickExit()
{
    if (m_cal)
        m_cal->hide();
    hide();
}

void Tcalc::DispCalendar()
{
    if (!m_cal)
        return;
    if (m_calendarShown != 0) {
        m_cal->hide();
        m_calendarShown = 0;
        m_menu[FlipCalendar].clear();
        return;
    }
    m_cal->setFontImage(m_fontImage);
    const auto failure = m_cal->showCalendar(m_services.now());
    m_calendarShown = 1;
    m_menu[FlipCalendar].set();
    report(failure);
}

void Tcalc::CloseCalendar()
{
    if (m_cal)
        m_cal->hide();
    m_calendarShown = 0;
    m_menu[FlipCalendar].clear();
}

Outcome Tcalc::LoadBitmap()
{
    const auto path = m_services.chooseFile(m_lastSheetPath);
    if (!path)
        return {};
    m_lastSheetPath = *path;
    Bitmap picture;
    if (auto failure = loadBmpPicture(*path, picture))
        return failure;
    copyPictureIntoSheet(m_fontImage, picture);
    return {};
}

void Tcalc::LoadParameter()
{
    m_iniFileName = m_services.settingsPath.empty() ? locateSettingsFile(m_services.executablePath)
                                                    : m_services.settingsPath;
    // A file that cannot be read is reported, and every key takes its default.
    Settings settings;
    const Outcome failure = loadSettingsFile(m_iniFileName, settings);
    if (failure)
        settings = Settings{};
    position(settings.left, y());
    position(x(), settings.top);
    DispInit(settings.width);
    setClientSize(6LL * m_cellCount, settings.height);
    // Two flips turn every height but 24 into 12 and set the check mark.
    FlipDispSet();
    FlipDispSet();
    m_calendarShown = settings.calDisp;
    m_pendingCalLeft = settings.calLeft;
    m_pendingCalTop = settings.calTop;
    report(failure);
}

Outcome Tcalc::SaveParameter()
{
    Settings settings;
    settings.left = x();
    settings.top = y();
    settings.width = m_cellCount;
    settings.height = m_clientHeight;
    settings.calDisp = m_calendarShown;
    settings.calLeft = m_cal ? m_cal->x() : TCal::initialLeft;
    settings.calTop = m_cal ? m_cal->y() : TCal::initialTop;
    Outcome failure = saveSettingsFile(m_iniFileName, settings);
    report(failure);
    return failure;
}

void Tcalc::applyDeferredCalendarSettings()
{
    if (!m_cal)
        return;
    if (m_pendingCalLeft > 0) {
        m_cal->position(m_cal->x(), m_pendingCalTop);
        m_cal->position(m_pendingCalLeft, m_cal->y());
    }
    if (m_calendarShown != 0) {
        m_calendarShown = 0;
        DispCalendar();
    }
}

void Tcalc::TimeDisplay()
{
    ::TimeDisplay(m_image, m_fontImage, m_cellCount, localTimeOfDay(m_services.now()));
    repaintRows(clockRow);
}

void Tcalc::CalcDisplay()
{
    ::CalcDisplay(m_image, m_fontImage, m_engine, m_cellCount);
    repaintRows(calcRow);
}

void Tcalc::repaintRows(unsigned rows)
{
    // A hidden calculator row keeps being drawn into the surface, but there
    // is nothing to send to the screen for it.
    if (h() <= 12)
        rows &= ~unsigned{calcRow};
    if (rows == 0)
        return;
    m_dirtyRows |= rows;
    damage(FL_DAMAGE_USER1);
}

bool Tcalc::calcRowChecked() const
{
    return m_menu[FlipDisp].value() != 0;
}

bool Tcalc::calendarChecked() const
{
    return m_menu[FlipCalendar].value() != 0;
}

void Tcalc::report(const Outcome& outcome)
{
    if (outcome)
        m_services.reportError(outcome->text);
}

void Tcalc::openPopupMenu()
{
    const Fl_Menu_Item* chosen = m_menu[0].popup(Fl::event_x(), Fl::event_y());
    if (chosen && chosen->callback())
        chosen->do_callback(this, chosen->user_data());
}

int Tcalc::handle(int event)
{
    switch (event) {
    case FL_KEYDOWN:
        routeKeyDown();
        return 1;
    case FL_KEYUP:
    case FL_SHORTCUT:
        return 1;
    case FL_PUSH:
        if (Fl_Window::handle(event))
            return 1; // a button took it
        Button1MDown(Fl::event_x(), Fl::event_y());
        return 1;
    case FL_DRAG:
    case FL_MOVE:
        if (Fl::pushed() && Fl::pushed() != this)
            return Fl_Window::handle(event);
        Button1MMove(Fl::event_x_root(), Fl::event_y_root());
        return 1;
    case FL_RELEASE:
        if (Fl::pushed() && Fl::pushed() != this)
            return Fl_Window::handle(event);
        // FLTK drops a last motion that a crossing event follows, as when a
        // lagging window at last moves under the pointer: the drag's last
        // move is made from the release's place.
        Button1MMove(Fl::event_x_root(), Fl::event_y_root());
        Button1MUp();
        if (Fl::event_button() == FL_RIGHT_MOUSE)
            openPopupMenu();
        return 1;
    case FL_SHOW: {
        // FLTK reports the X server's MapNotify as FL_SHOW: by then the
        // window manager has taken the window on and can be asked to keep
        // it above the others.
        const int handled = Fl_Window::handle(event);
        if (shown())
            keepAbove(*this);
        return handled;
    }
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_ENTER:
    case FL_LEAVE:
        return 1;
    default:
        return Fl_Window::handle(event);
    }
}

void Tcalc::draw()
{
    const int visibleWidth = std::min(w(), surfaceWidth);
    const int visibleHeight = std::min(h(), surfaceHeight);
    const auto putRows = [&](int top, int height, int left) {
        if (height > 0 && visibleWidth > left)
            fl_draw_image(m_image.bytes() + (static_cast<std::ptrdiff_t>(top) * surfaceWidth + left) * 4, left, top,
                          visibleWidth - left, height, 4, surfaceWidth * 4);
    };

    if (damage() & ~FL_DAMAGE_USER1) {
        putRows(0, visibleHeight, 0);
        fl_color(FL_BLACK);
        if (w() > visibleWidth)
            fl_rectf(visibleWidth, 0, w() - visibleWidth, h());
        if (h() > visibleHeight)
            fl_rectf(0, visibleHeight, visibleWidth, h() - visibleHeight);
        draw_children();
    } else {
        // Only the rows that changed go to the X server; cell 0 of the clock
        // row lies under the buttons.
        if (m_dirtyRows & clockRow)
            putRows(0, std::min(12, visibleHeight), 6);
        if (m_dirtyRows & calcRow)
            putRows(12, std::min(12, visibleHeight - 12), 0);
    }
    m_dirtyRows = 0;
}
