#include "gui/MessageBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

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
        // A text taller than the screen is cut at the widget's bottom, so
        // that the button below stays clear.
        fl_push_clip(x(), y(), w(), h());
        fl_draw(m_text.c_str(), x(), y(), w(), h(), textAlign, nullptr, 0);
        fl_pop_clip();
    }

private:
    std::string m_text;
};

constexpr int widestText = 480;

// The text with every word wider than width cut into pieces that fit, one
// a line, since FLTK wraps only at blanks: a long path in a message would
// otherwise run out of the box.
std::string withLongWordsBroken(const std::string& text, int width)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string::npos)
            end = text.size();
        std::size_t piece = at;
        while (fl_width(text.data() + piece, static_cast<int>(end - piece)) > width) {
            // As many whole characters as fit, and at least one.
            std::size_t stop = piece + static_cast<std::size_t>(std::max(1, fl_utf8len1(text[piece])));
            for (std::size_t next = stop; next < end; next = stop) {
                next += static_cast<std::size_t>(std::max(1, fl_utf8len1(text[next])));
                if (fl_width(text.data() + piece, static_cast<int>(std::min(next, end) - piece)) > width)
                    break;
                stop = std::min(next, end);
            }
            out.append(text, piece, stop - piece);
            out += '\n';
            piece = stop;
        }
        out.append(text, piece, end - piece);
        if (end < text.size())
            out += text[end];
        at = end + 1;
    }
    return out;
}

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
    layout.text.w = std::clamp(measuredWidth, 160, widestText);
    int drawnWidth = layout.text.w;
    fl_measure(text.c_str(), drawnWidth, layout.text.h, 0);
    // The button stays on the screen, below the frame's title bar, however
    // long the text.
    int sx = 0;
    int sy = 0;
    int sw = 0;
    int sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh);
    layout.text.h = std::min(layout.text.h, std::max(fl_height(), sh - 64 - 3 * margin - buttonHeight));
    layout.text.x = margin;
    layout.text.y = margin;
    layout.width = layout.text.w + 2 * margin;
    layout.height = layout.text.h + 3 * margin + buttonHeight;
    layout.button = {(layout.width - buttonWidth) / 2, layout.height - margin - buttonHeight, buttonWidth, buttonHeight};
    return layout;
}

} // namespace

void showMessageBox(const std::string& text, std::optional<Rect> strip)
{
    settleFltkOptions();
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    const std::string shown = withLongWordsBroken(text, widestText);
    const MessageBoxLayout layout = layoutMessageBox(shown);
    Fl_Window box(layout.width, layout.height, "Abacino");
    MessageText message(layout.text.x, layout.text.y, layout.text.w, layout.text.h, shown);
    Fl_Return_Button ok(layout.button.x, layout.button.y, layout.button.w, layout.button.h, "OK");
    ok.callback([](Fl_Widget* w, void*) { w->window()->hide(); });
    box.end();
    box.set_modal();
    // Off the strip where there is one; at start-up, before the strip is
    // shown, under the pointer as FLTK places it.
    if (!placeAwayFromStrip(box, strip))
        box.hotspot(&ok);
    box.show();
    while (box.shown())
        Fl::wait();
}
