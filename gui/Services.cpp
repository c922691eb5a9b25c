#include "gui/Services.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <array>
#include <unistd.h>

#include "gui/FltkOptions.h"
#include "gui/MessageBox.h"

namespace {

std::string readExecutablePath()
{
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string("abacino");
}

std::optional<std::string> chooseFileInDialog(const std::string& lastPath)
{
    // Every file is listed, with no filter, title or folder of the
    // program's own: the dialog starts from the file chosen the time before.
    settleFileChooserPreferences();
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
