// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <optional>
#include <utility>

#include "display/Icon.h"
#include "gui/Application.h"
#include "gui/ExitSignals.h"
#include "gui/FltkOptions.h"
#include "gui/X11.h"
#include "startup/CommandLine.h"

namespace {

// Both windows get the program's icon in two sizes. FLTK keeps copies of
// the pictures, so the ones drawn here go when this returns.
void giveIcons(Application& application)
{
    const AppIcon large = drawAppIcon(IconSize::large);
    const AppIcon small = drawAppIcon(IconSize::small);
    const auto largeBytes = large.rgbaBytes();
    const auto smallBytes = small.rgbaBytes();
    Fl_RGB_Image largeImage(largeBytes.data(), 32, 32, 4);
    Fl_RGB_Image smallImage(smallBytes.data(), 16, 16, 4);
    const Fl_RGB_Image* icons[] = {&largeImage, &smallImage};
    application.strip().icons(icons, 2);
    application.calendar().icons(icons, 2);
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (const auto status = commandLine.answer(stdout, stderr))
        return *status;
    if (!openDisplay(commandLine.displayName()))
        return 1;

    Services services = Services::forDesktop();
    services.settingsPath = commandLine.settingsPath();
    // A signal to end ends the program as "exit" does, nothing saved. Every
    // window goes, the message box and the file dialog too, so that their
    // loops and then Fl::run return. The signals are taken before the
    // application is made, since a box reporting a bad settings file opens
    // while it is made.
    std::optional<Application> made;
    const ExitSignals signals([&made] {
        if (made)
            made->run(MenuCommand::exit);
        ExitSignals::endEveryLoop();
    });
    made.emplace(std::move(services));
    if (ExitSignals::ending())
        return 0;
    Application& application = *made;

    giveIcons(application);
    application.strip().xclass("abacino");
    application.calendar().xclass("abacino");
    followEveryWorkspace(application.strip());
    followEveryWorkspace(application.calendar());

    application.show();
    // The strip's showing goes to the X server first; FLTK's own options
    // are read while the window manager maps it.
    XFlush(fl_display);
    settleFltkOptions();
    return Fl::run();
}
