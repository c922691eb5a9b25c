#include "gui/MessageBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "gui/DialogMover.h"
#include "gui/FltkOptions.h"

void showMessageBox(const std::string& text)
{
    settleFltkOptions();
    constexpr int margin = 12;
    constexpr int buttonWidth = 72;
    constexpr int buttonHeight = 24;

    // Size the box to its text, within reason.
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textWidth = 360;
    int textHeight = 0;
    fl_measure(text.c_str(), textWidth, textHeight, 0);
    textWidth = std::clamp(textWidth, 160, 480);

    const int width = textWidth + 2 * margin;
    const int height = textHeight + 3 * margin + buttonHeight;
    Fl_Window box(width, height, "Abacino");
    Fl_Box message(margin, margin, textWidth, textHeight);
    message.copy_label(text.c_str());
    message.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    Fl_Return_Button ok((width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth, buttonHeight, "OK");
    ok.callback([](Fl_Widget* w, void*) { w->window()->hide(); });
    box.end();
    box.set_modal();
    // Off the strip where there is one; at start-up, before the strip is
    // shown, under the pointer as FLTK places it.
    if (!placeAwayFromStrip(box))
        box.hotspot(&ok);
    box.show();
    while (box.shown())
        Fl::wait();
}
