#include "gui/FileDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include <unistd.h>

#include <array>

#include "gui/DialogMover.h"
#include "gui/ExitSignals.h"
#include "gui/FltkOptions.h"

namespace {

// What the name field's handler needs while the dialog is open.
struct Dialog {
    Fl_File_Chooser* chooser = nullptr;
    Fl_Window* window = nullptr;
    Fl_File_Input* name = nullptr;
    Fl_Return_Button* ok = nullptr;
    std::optional<std::string> chosen;
};

template <typename T>
T* findChild(Fl_Group& group)
{
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (Fl_Group* inner = child->as_group())
            if (T* found = findChild<T>(*inner))
                return found;
    }
    return nullptr;
}

// The chooser's window is the shown window that it gave itself as user data.
Fl_Window* windowOf(Fl_File_Chooser& chooser)
{
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w->user_data() == &chooser)
            return w;
    return nullptr;
}

// A name as typed: "~" and "$VAR" expanded, a relative name taken in the
// folder the dialog shows.
std::string fullPath(const Dialog& dialog, const char* typed)
{
    std::array<char, FL_PATH_MAX> expanded{};
    fl_filename_expand(expanded.data(), static_cast<int>(expanded.size()), typed);
    std::string path = expanded.data();
    if (path.empty() || path[0] == '/')
        return path;
    const char* folder = dialog.chooser->directory();
    if (folder && *folder)
        return std::string(folder) + (std::string(folder).ends_with('/') ? "" : "/") + path;
    std::array<char, FL_PATH_MAX> absolute{};
    fl_filename_absolute(absolute.data(), static_cast<int>(absolute.size()), path.c_str());
    return absolute.data();
}

void onName(Fl_Widget*, void* data)
{
    auto& dialog = *static_cast<Dialog*>(data);
    const char* typed = dialog.name->value();
    const bool enter = Fl::event() == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
    if (!enter) {
        if (typed && *typed)
            dialog.ok->activate();
        else
            dialog.ok->deactivate();
        return;
    }
    if (!typed || !*typed)
        return;
    const std::string path = fullPath(dialog, typed);
    if (fl_filename_isdir(path.c_str())) {
        dialog.chooser->directory(path.c_str());
        return;
    }
    if (access(path.c_str(), F_OK) != 0) {
        fl_alert("%s", Fl_File_Chooser::existing_file_label);
        return;
    }
    dialog.chosen = path;
    dialog.window->hide();
}

// Takes over the name field from FLTK's handler, which completes and
// expands it as it is typed.
void takeOverNameField(Dialog& dialog)
{
    dialog.name = findChild<Fl_File_Input>(*dialog.window);
    dialog.ok = findChild<Fl_Return_Button>(*dialog.window);
    if (!dialog.name || !dialog.ok)
        return;
    dialog.name->callback(onName, &dialog);
    dialog.name->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
}

} // namespace

std::optional<std::string> chooseFileInDialog(const std::string& lastPath, std::optional<Rect> strip)
{
    // Every file is listed, with no filter, title or folder of the
    // program's own: the dialog starts from the file chosen the time before.
    settleFileChooserPreferences();
    Fl_File_Chooser chooser(nullptr, nullptr, Fl_File_Chooser::SINGLE, nullptr);
    if (!lastPath.empty())
        chooser.value(lastPath.c_str());
    chooser.show();
    Dialog dialog{&chooser, windowOf(chooser), nullptr, nullptr, std::nullopt};
    if (dialog.window) {
        placeAwayFromStrip(*dialog.window, strip);
        takeOverNameField(dialog);
    }
    while (chooser.shown())
        Fl::wait();
    // A signal to end closes the dialog; what it held is not a choice.
    if (ExitSignals::ending())
        return std::nullopt;
    if (dialog.chosen)
        return dialog.chosen;
    // The OK button or a double click in the list.
    const char* value = chooser.value();
    if (!value || !*value)
        return std::nullopt;
    return fullPath(dialog, value);
}
