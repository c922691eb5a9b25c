#include "gui/Services.h"

#include <array>
#include <utility>
#include <time.h>
#include <unistd.h>

#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "gui/X11.h"
#include "startup/Autostart.h"

namespace {

std::string readExecutablePath()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string("abacino");
}

// The system's wall clock, read here rather than through the C++ library's
// system_clock::now, whose code lies in a page no other part of a tick uses.
[[gnu::hot]] Services::Clock::time_point systemTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Services::Clock::time_point(std::chrono::duration_cast<Services::Clock::duration>(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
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
    return now ? now() : systemTime();
}
