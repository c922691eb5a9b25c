#pragma once
// Tcalc, the main window: the borderless strip above all windows with the
// clock row and, when shown, the calculator row. It routes keys, mouse, menu
// and timer to the handlers below; the core decides every pixel and number,
// and this class only puts its drawing surface on the screen.

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <array>
#include <string>

#include "display/Bitmap.h"
#include "engine/CalcEngine.h"
#include "errors/Failure.h"
#include "gui/Services.h"
#include "gui/SmallButton.h"
#include "gui/TickTimer.h"
#include "gui/WindowDrag.h"

class TCal;

class Tcalc final : public Fl_Window {
public:
    // Width and height of the drawing surface; the window shows its top-left
    // part 1:1.
    static constexpr int surfaceWidth = 128;
    static constexpr int surfaceHeight = 68;

    // Creates the window and runs FormCreate, settings included. The window
    // is shown by the caller once the calendar exists (attachCalendar).
    explicit Tcalc(Services services);
    ~Tcalc() override;

    void attachCalendar(TCal& calendar) { m_cal = &calendar; }

    // The handlers and methods, named as the program's design names them.
    void FormCreate();
    void DispInit(int n);
    void FlipDispSet();
    void FlipDispClick() { FlipDispSet(); }
    void ClickWidth8() { DispInit(9); }
    void ClickWidth10() { DispInit(11); }
    void ClickWidth12() { DispInit(13); }
    void FormKeyDown(int key);
    void FormKeyPress(char key);
    void Timer1Timer();
    void Button1MDown(int x, int y);
    // (screenX, screenY) is the pointer on the screen.
    void Button1MMove(int screenX, int screenY);
    void Button1MUp();
    void ClickAbout();
    void ClickExit();
    void DispCalendar();
    void CloseCalendar();
    Outcome LoadBitmap();
    void LoadParameter();
    Outcome SaveParameter();
    void TimeDisplay();
    void CalcDisplay();

    // Hands the key-down event being handled to FormKeyDown and, when the
    // key types one character, to FormKeyPress; the calendar forwards its
    // keys through this too.
    void routeKeyDown();

    // Opens PopupMenu1 at the pointer and runs the chosen item.
    void openPopupMenu();

    // State, for the calendar window and the tests.
    int CellCount() const { return m_cellCount; }
    int clientHeight() const { return m_clientHeight; }
    int CalendarShown() const { return m_calendarShown; }
    bool FirstTick() const { return m_firstTick; }
    bool calcRowChecked() const;
    bool calendarChecked() const;
    const CalcEngine& engine() const { return m_engine; }
    const Bitmap& image() const { return m_image; }
    const Bitmap& fontImage() const { return m_fontImage; }
    const std::string& IniFileName() const { return m_iniFileName; }
    const Services& services() const { return m_services; }
    // The menu as the popup shows it, for the tests.
    Fl_Menu_Item* menu() { return m_menu.data(); }

    int handle(int event) override;

protected:
    void draw() override;

private:
    // Which rows of the surface changed since the last draw.
    enum Row : unsigned { clockRow = 1, calcRow = 2 };

    void makeButtons();
    void makeMenu();
    void applyDeferredCalendarSettings();
    void setClientSize(long long width, long long height);
    void repaintRows(unsigned rows);
    void report(const Outcome& outcome);

    Services m_services;
    TickTimer m_timer;
    TCal* m_cal = nullptr;

    CalcEngine m_engine;
    Bitmap m_image{surfaceWidth, surfaceHeight, colour::black};
    Bitmap m_fontImage;
    SmallButton* m_calcButton = nullptr;
    SmallButton* m_calendarButton = nullptr;
    std::array<Fl_Menu_Item, 12> m_menu{};

    int m_cellCount = 9;
    // The client height as the program sets it; the window itself is never
    // made smaller than one pixel.
    int m_clientHeight = 68;
    int m_calendarShown = 0;
    bool m_firstTick = true;
    int m_pendingCalLeft = -1;
    int m_pendingCalTop = 0;
    WindowDrag m_drag;
    std::string m_iniFileName;
    std::string m_lastSheetPath;
    unsigned m_dirtyRows = 0;
};
