#include "gui/MessageBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "gui/DialogMover.h"
#include "gui/FltkOptions.h"

namespace {

constexpr Fl_Align textAlign = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP;

// The message's text, drawn as written. A label would read "@" as the start
// of one of FLTK's symbols and drop the rest ("/x/a@b/dir.ini" showed as
// "/x/a"), and would draw 3 pixels in from each side, so that text measured
// at the box's width wrapped once more than measured. This draws without
// symbols at exactly the width it was measured at.
class MessageText final : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, const std::string& text)
        : Fl_Widget(x, y, w, h)
        , m_text(text)
    {
    }

    void draw() override
    {
        fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(m_text.c_str(), x(), y(), w(), h(), textAlign, nullptr, 0);
    }

private:
    std::string m_text;
};

// Where the box's parts go, in the box's pixels: the text wrapped to its
// width and as tall as its lines, the button centred below it.
struct MessageBoxLayout {
    struct Rectangle {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    int width = 0;
    int height = 0;
    Rectangle text;
    Rectangle button;
};

MessageBoxLayout layoutMessageBox(const std::string& text)
{
    constexpr int margin = 12;
    constexpr int buttonWidth = 72;
    constexpr int buttonHeight = 24;

    // Size the box to its text, within reason: wrapped at 360 pixels, then
    // measured again at the width the box gives it, which is what it is
    // drawn at.
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int measuredWidth = 360;
    int measuredHeight = 0;
    fl_measure(text.c_str(), measuredWidth, measuredHeight, 0);
    MessageBoxLayout layout;
    layout.text.w = std::clamp(measuredWidth, 160, 480);
    int drawnWidth = layout.text.w;
    fl_measure(text.c_str(), drawnWidth, layout.text.h, 0);
    layout.text.x = margin;
    layout.text.y = margin;
    layout.width = layout.text.w + 2 * margin;
    layout.height = layout.text.h + 3 * margin + buttonHeight;
    layout.button = {(layout.width - buttonWidth) / 2, layout.height - margin - buttonHeight, buttonWidth, buttonHeight};
    return layout;
}

} // namespace

void showMessageBox(const std::string& text)
{
    settleFltkOptions();
    const MessageBoxLayout layout = layoutMessageBox(text);
    Fl_Window box(layout.width, layout.height, "Abacino");
    MessageText message(layout.text.x, layout.text.y, layout.text.w, layout.text.h, text);
    Fl_Return_Button ok(layout.button.x, layout.button.y, layout.button.w, layout.button.h, "OK");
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
