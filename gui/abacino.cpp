// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "display/Icon.h"
#include "gui/Application.h"
#include "gui/ExitSignals.h"
#include "gui/FltkOptions.h"
#include "gui/X11.h"

int main()
{
    settleFltkOptions();
    if (!openDisplay())
        return 1;

    Application application(Services::forDesktop());
    // A signal to end ends the program as "exit" does, nothing saved. Every
    // window goes, the message box and the file dialog too, so that their
    // loops and then Fl::run return.
    const ExitSignals signals([&application] {
        application.run(MenuCommand::exit);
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
    application.strip().icons(icons, 2);
    application.calendar().icons(icons, 2);
    application.strip().xclass("abacino");
    application.calendar().xclass("abacino");

    application.show();
    return Fl::run();
}
