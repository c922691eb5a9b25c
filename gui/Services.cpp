/*
 * Fills one Services value with the desktop's real paths, screen resolution and dialogs, and lets
 * a replaceable clock tell the time.
 */
#include "gui/Services.h"

#include <array>
#include <utility>
#include <unistd.h>

#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "gui/X11.h"
#include "startup/Autostart.h"

namespace {

std::string readExecutablePath()
{
    std::array<char, 4096> path{};
    // readlink adds no terminating zero and silently cuts a longer path, so the returned length,
    // at most 4095, marks the string's end; -1 on failure selects the bare name.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string("abacino");
}

} // namespace

Services Services::forDesktop(std::string settingsPath)
{
    Services services;
    services.executablePath = readExecutablePath();
    services.settingsPath = std::move(settingsPath);
    services.autostartPath = Autostart::forThisUser().entryPath();
    services.screenDpi = xftDpi();
    services.chooseFile = chooseFileInDialog;
    services.reportError = showMessageBox;
    services.showMessage = showMessageBox;
    return services;
}

[[gnu::hot]] Services::Clock::time_point Services::wallTime() const
{
    // A callable in now takes precedence over the real clock; forDesktop assigns none.
    return now ? now() : WallClock::now();
}
