#include "gui/Clipboard.h"

#include <FL/Fl.H>

namespace {

// FLTK's numbers for the two selections of X.
constexpr int primarySelection = 0;
constexpr int clipboard = 1;

} // namespace

void copyToSelections(std::string_view text)
{
    const int length = static_cast<int>(text.size());
    Fl::copy(text.data(), length, primarySelection, Fl::clipboard_plain_text);
    Fl::copy(text.data(), length, clipboard, Fl::clipboard_plain_text);
}

void requestClipboardText(Fl_Widget& receiver)
{
    Fl::paste(receiver, clipboard, Fl::clipboard_plain_text);
}
