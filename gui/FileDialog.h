#pragma once
// The file-open dialog of "L": FLTK's own file chooser, which keeps the
// program's event loop (and so the clock) running, opened off the strip and
// with a name field that takes what is typed as typed. FLTK 1.3.8 completes
// and expands the field on every key; a whole path typed into the cleared
// field, or a name typed over a selection, came out mangled. Here the field
// is read only when Enter is pressed: a name is taken in the folder shown, a
// folder is opened, a file that does not exist is refused as FLTK does.

#include <optional>
#include <string>

#include "display/Bitmap.h"

// The chosen file's full path, or nothing when the user cancels. The dialog
// opens with lastPath (empty the first time), no filter and no title of the
// program's own.
// It opens clear of strip, the strip's rectangle, where there is one.
std::optional<std::string> chooseFileInDialog(const std::string& lastPath, std::optional<Rect> strip);
