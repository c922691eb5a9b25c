#include "gui/FltkOptions.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

#include <sys/fsuid.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Someone no file belongs to, as Debian's "nobody".
constexpr uid_t nobody = 65534;

// Runs STEP with HOME naming a path under which no folder can be made, so
// that whatever preference file FLTK opens during it can never be written.
// FLTK also reads and writes back its system-wide file,
// /etc/fltk/fltk.org/fltk.prefs, making the folders first, which only the
// superuser can; for a program run by the superuser, the files are opened
// with nobody's rights meanwhile, so that it reads the file as others do
// and never writes it. (The file system identity alone changes: signals
// and everything else keep the program's own.)
template <typename Step>
void withHomeOutOfReach(Step step)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/dev/null", 1);
    const bool superuser = geteuid() == 0;
    if (superuser)
        setfsuid(nobody);
    step();
    if (superuser)
        setfsuid(0);
    if (home != nullptr) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

} // namespace

void settleFltkOptions()
{
    static bool settled = false;
    if (settled)
        return;
    settled = true;
    // FLTK reads its options the first time any is asked for (a tooltip, a
    // focus box, the file dialog), and reading adds an "options" group to
    // its preference tree, which it then writes back: a first run would
    // create ~/.fltk/fltk.org/fltk.prefs. A desk accessory writes nothing but
    // its settings file, so the options are read here, once, while HOME
    // names a path under which no folder can be made; FLTK then keeps them
    // and never looks again.
    withHomeOutOfReach([] {
        // GTK's file dialog runs GTK's own event loop, which holds back
        // FLTK's timers: the clock would stop while it is open. FLTK's
        // dialog keeps the program's loop running.
        Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    });
}

void settleFileChooserPreferences()
{
    // The dialog opens its preferences once, as the first one is made, and
    // keeps them for every later one; a first dialog made and dropped here
    // binds them to a file that cannot be written. The user's favourite
    // folders of other FLTK programs are then not offered.
    static bool settled = false;
    if (settled)
        return;
    settled = true;
    withHomeOutOfReach([] { Fl_File_Chooser first(nullptr, nullptr, Fl_File_Chooser::SINGLE, nullptr); });
}
