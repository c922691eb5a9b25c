// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include <cstdio>
#include <utility>

#include "calendar/gui/Unit1.h"
#include "display/Icon.h"
#include "shell/CommandLine.h"
#include "shell/gui/X11.h"
#include "shell/gui/main.h"

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (const auto status = commandLine.answer(stdout, stderr))
        return *status;
    if (!openDisplay(commandLine.displayName()))
        return 1;
    // GTK's file dialog runs GTK's own event loop, which holds back FLTK's
    // timers: the clock would stop while it is open. FLTK's dialog keeps
    // the program's loop running.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);

    Services services = Services::forDesktop();
    services.settingsPath = commandLine.settingsPath();
    Tcalc calc(std::move(services));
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
    followEveryWorkspace(calc);
    followEveryWorkspace(cal);

    calc.show();
    return Fl::run();
}
