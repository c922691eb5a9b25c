// Abacino: a clock and a pocket calculator in a tiny strip above all windows,
// with a month calendar beside it.

#include <FL/Fl.H>

#include <cstdio>
#include <optional>

#include "gui/Application.h"
#include "gui/EventLoop.h"
#include "gui/ExitSignals.h"
#include "gui/X11.h"
#include "startup/CommandLine.h"

int main(int argc, char** argv)
{
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (const auto status = commandLine.answer(stdout, stderr))
        return *status;
    if (!openDisplay(commandLine.displayName()))
        return 1;

    // A signal to end ends the program as "exit" does, nothing saved. Every
    // window goes, the message box and the file dialog too, so that their
    // loops and then the program's own return. The signals are taken before the
    // application is made, since a box reporting a bad settings file opens
    // while it is made.
    std::optional<Application> made;
    const ExitSignals signals([&made] {
        if (made)
            made->run(MenuCommand::exit);
        ExitSignals::endEveryLoop();
    });
    made.emplace(Services::forDesktop(commandLine.settingsPath()));
    if (ExitSignals::ending())
        return 0;
    made->start();
    return runEventLoop(made->timer(), made->strip());
}
