// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include "gui/CalendarWindow.h"
#include "display/Icon.h"
#include "gui/FltkOptions.h"
#include "gui/X11.h"
#include "gui/StripWindow.h"

int main()
{
    settleFltkOptions();
    if (!openDisplay())
        return 1;

    Tcalc calc(Services::forDesktop());
    TCal cal(calc);
    calc.attachCalendar(cal);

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

    showInPlace(calc);
    return Fl::run();
}
