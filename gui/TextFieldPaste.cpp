#include "gui/TextFieldPaste.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>

#include <string>

namespace {

TextFieldPaste* current = nullptr;

// The paste keys as Fl_Input knows them.
bool isPasteKey()
{
    const int modifiers = Fl::event_state() & (FL_META | FL_CTRL | FL_ALT);
    return (Fl::event_key() == 'v' && modifiers == FL_CTRL)
           || (Fl::event_key() == FL_Insert && modifiers == 0 && Fl::event_state(FL_SHIFT));
}

} // namespace

TextFieldPaste::TextFieldPaste()
{
    current = this;
    Fl::event_dispatch(dispatch);
}

TextFieldPaste::~TextFieldPaste()
{
    Fl::event_dispatch(nullptr);
    if (m_field)
        Fl::release_widget_pointer(m_field);
    current = nullptr;
}

int TextFieldPaste::dispatch(int event, Fl_Window* window)
{
    if (current && current->intercept(event))
        return 1;
    switch (event) {
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
        return 0;
    default:
        return Fl::handle_(event, window);
    }
}

bool TextFieldPaste::intercept(int event)
{
    Fl_Input_* field = nullptr;
    Clipboard::Selection selection = Clipboard::Selection::clipboard;
    if (event == FL_KEYBOARD) {
        // The paste key is told first: every key typed comes this way, and
        // looking for a text field behind the focus costs a dynamic cast.
        field = isPasteKey() ? dynamic_cast<Fl_Input_*>(Fl::focus()) : nullptr;
        // A read-only field refuses the paste itself, with a beep.
        if (!field || field->readonly()) {
            // What comes after a key would undo it.
            m_clipboard.keyTyped();
            return false;
        }
    } else if (event == FL_RELEASE && Fl::event_button() == FL_MIDDLE_MOUSE) {
        field = dynamic_cast<Fl_Input_*>(Fl::pushed());
        if (!field)
            return false;
        selection = Clipboard::Selection::primary;
        // The press placed the cursor; the release ends the click.
        Fl::event_is_click(0);
        Fl::pushed(nullptr);
    } else {
        return false;
    }
    if (m_field)
        Fl::release_widget_pointer(m_field);
    m_field = field;
    Fl::watch_widget_pointer(m_field);
    m_clipboard.requestText(selection);
    return true;
}

void TextFieldPaste::pasted(std::string_view text)
{
    Fl_Widget* field = m_field;
    if (m_field)
        Fl::release_widget_pointer(m_field);
    m_field = nullptr;
    if (!field || text.size() > longestText)
        return;
    // The field takes the text as FLTK's own paste hands it over.
    const std::string kept(text);
    char* const oldText = Fl::e_text;
    const int oldLength = Fl::e_length;
    Fl::e_text = const_cast<char*>(kept.c_str());
    Fl::e_length = static_cast<int>(kept.size());
    field->handle(FL_PASTE);
    Fl::e_text = oldText;
    Fl::e_length = oldLength;
}
