#include "gui/FltkOptions.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <string>

void settleFltkOptions()
{
    // FLTK reads its options the first time any is asked for (a tooltip, a
    // focus box, the file dialog), and reading adds an "options" group to
    // its preference tree, which it then writes back: a first run would
    // create ~/.fltk/fltk.org/fltk.prefs. A desk accessory writes nothing but
    // its settings file, so the options are read here, once, while HOME
    // names a path under which no folder can be made; FLTK then keeps them
    // and never looks again.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/dev/null", 1);

    // GTK's file dialog runs GTK's own event loop, which holds back FLTK's
    // timers: the clock would stop while it is open. FLTK's dialog keeps
    // the program's loop running.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);

    if (home != nullptr) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}
