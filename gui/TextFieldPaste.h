#pragma once
// Pastes into FLTK's text fields, the file dialog's name field and the
// folder name it asks for, through the program's own reader instead of
// FLTK's, which trusts what another program answers. The keys and the click
// are FLTK's (Ctrl+V and Shift+Insert the clipboard, the middle button the
// primary selection), and the text goes in as FLTK puts it in; a text
// longer than a path may be, or an answer that does not come in time, leaves
// the field as it was. Drops of text are refused in every window, since
// FLTK would fetch the dropped text with its own reader.

#include <string_view>

#include "gui/Clipboard.h"

class Fl_Widget;
class Fl_Window;

class TextFieldPaste final : private PasteListener {
public:
    // Takes FLTK's events before its widgets do, as long as it lives; one at
    // a time.
    TextFieldPaste();
    ~TextFieldPaste();
    TextFieldPaste(const TextFieldPaste&) = delete;
    TextFieldPaste& operator=(const TextFieldPaste&) = delete;

    // The longest text a field takes from a paste: a path's.
    static constexpr unsigned long longestText = 4096;

private:
    static int dispatch(int event, Fl_Window* window);
    bool intercept(int event);
    void pasted(std::string_view text) override;
    void pasteFailed(const Failure&) override { }

    Clipboard m_clipboard{*this, longestText + 4};
    // The field a paste is for, cleared by FLTK when the field goes.
    Fl_Widget* m_field = nullptr;
};
