#include "shell/gui/Services.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include <array>
#include <unistd.h>

#include "shell/gui/MessageBox.h"

namespace {

std::string readExecutablePath()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string("abacino");
}

std::optional<std::string> chooseFileInDialog(const std::string& lastPath)
{
    // GTK's file dialog runs GTK's own event loop, which holds back FLTK's
    // timers: the clock would stop while it is open. FLTK's dialog keeps
    // the program's loop running. The option is set here, not at start-up,
    // because setting it makes FLTK read and rewrite its preferences files.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    // Every file is listed, with no filter, title or folder of the
    // program's own: the dialog starts from the file chosen the time before.
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    if (!lastPath.empty())
        chooser.preset_file(lastPath.c_str());
    if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename())
        return std::nullopt;
    return std::string(chooser.filename());
}

} // namespace

Services Services::forDesktop()
{
    Services services;
    services.executablePath = readExecutablePath();
    services.now = [] { return Clock::now(); };
    services.chooseFile = chooseFileInDialog;
    services.reportError = showMessageBox;
    services.showMessage = showMessageBox;
    return services;
}
