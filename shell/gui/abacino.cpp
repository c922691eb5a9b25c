// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "calendar/gui/Unit1.h"
#include "display/Icon.h"
#include "shell/gui/ExitSignals.h"
#include "shell/gui/X11.h"
#include "shell/gui/main.h"

int main()
{
    if (!openDisplay())
        return 1;
    // GTK's file dialog runs GTK's own event loop, which holds back FLTK's
    // timers: the clock would stop while it is open. FLTK's dialog keeps
    // the program's loop running.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);

    Tcalc calc(Services::forDesktop());
    TCal cal(calc);
    calc.attachCalendar(cal);
    // A signal to end ends the program as "exit" does, nothing saved. Every
    // window goes, the message box and the file dialog too, so that their
    // loops and then Fl::run return.
    const ExitSignals signals([&calc] {
        calc.ClickExit();
        while (Fl_Window* window = Fl::first_window())
            window->hide();
    });

    const AppIcon large = drawAppIcon(IconSize::large);
    const AppIcon small = drawAppIcon(IconSize::small);
    const auto largeBytes = large.rgbaBytes();
    const auto smallBytes = small.rgbaBytes();
    Fl_RGB_Image largeImage(largeBytes.data(), 32, 32, 4);
    Fl_RGB_Image smallImage(smallBytes.data(), 16, 16, 4);
    const Fl_RGB_Image* icons[] = {&largeImage, &smallImage};
    calc.icons(icons, 2);
    cal.icons(icons, 2);
    calc.xclass("abacino");
    cal.xclass("abacino");

    calc.show();
    return Fl::run();
}
