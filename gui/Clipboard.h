#pragma once
// Text to and from the X selections for the calculator's copy and paste. It
// moves plain text only; which text, and what a pasted text means, is the
// core's business.

#include <string_view>

class Fl_Widget;

// Puts text on both the primary selection and the clipboard, as plain text.
void copyToSelections(std::string_view text);

// Asks for the clipboard's plain text; it arrives later at receiver as an
// FL_PASTE event, with the text in Fl::event_text().
void requestClipboardText(Fl_Widget& receiver);
