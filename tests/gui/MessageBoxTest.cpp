// The message box shows every text whole and as written, with the OK button
// below it: FLTK's labels once read "@" as the start of a symbol and
// dropped the rest, and wrapped the text narrower than it was measured, so
// that its last line sat beside the button.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <string>
#include <vector>

#include "gui/MessageBox.h"
#include "tests/gui/Pictures.h"

namespace {

struct Shown {
    Bitmap picture;
    int buttonX = 0;
    int buttonY = 0;
    int buttonW = 0;
    int buttonH = 0;
};

Fl_Window* openBox()
{
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
        if (window->modal() && window->shown())
            return window;
    return nullptr;
}

Shown captured;
int tries = 0;

// Captures the box once it is on the screen, then closes it; tries again a
// tenth of a second later while it is not, for at most five seconds.
void captureWhenShown(void*)
{
    Fl_Window* box = openBox();
    if (!box || !box->visible_r()) {
        if (++tries < 50)
            Fl::repeat_timeout(0.1, captureWhenShown);
        return;
    }
    Fl::flush();
    XSync(fl_display, False);
    captured.picture = screenPicture(*box);
    for (int i = 0; i < box->children(); ++i) {
        if (auto* button = dynamic_cast<Fl_Return_Button*>(box->child(i))) {
            captured.buttonX = button->x();
            captured.buttonY = button->y();
            captured.buttonW = button->w();
            captured.buttonH = button->h();
        }
    }
    box->hide();
}

// Shows the box for text as the program does with no strip shown, and
// returns what it showed.
Shown showAndCapture(const std::string& text)
{
    captured = Shown{};
    tries = 0;
    Fl::add_timeout(0.3, captureWhenShown);
    showMessageBox(text, std::nullopt);
    Fl::remove_timeout(captureWhenShown);
    return captured;
}

// Pixels other than the background's in the rows from y down, outside the
// button.
int inkBesideTheButton(const Shown& shown, int fromY)
{
    const Pixel background = shown.picture.pixel(1, 1);
    int ink = 0;
    for (int y = fromY; y < shown.picture.height(); ++y) {
        for (int x = 0; x < shown.picture.width(); ++x) {
            const bool inButton = x >= shown.buttonX - 2 && x < shown.buttonX + shown.buttonW + 2
                                  && y >= shown.buttonY - 2 && y < shown.buttonY + shown.buttonH + 2;
            if (!inButton && shown.picture.pixel(x, y) != background)
                ++ink;
        }
    }
    return ink;
}

TEST(MessageBox, EveryLineIsAboveTheButton)
{
    const std::vector<std::string> texts = {
        "floating point overflow",
        "Abacino Version 0.50\nA clock and a pocket calculator\nThird line of the box",
        "Cannot write the settings file /home/someone/.config/abacino/abacino.ini: No space left on device",
        "one\ntwo\nthree\nfour",
        "Cannot read the settings file /home/someone/" + std::string(40, 'x') + "/" + std::string(60, 'y')
            + "/abacino.ini: it is not a regular file",
    };
    for (const std::string& text : texts) {
        const Shown shown = showAndCapture(text);
        ASSERT_GT(shown.picture.width(), 0) << "the box was not shown for: " << text;
        EXPECT_EQ(inkBesideTheButton(shown, shown.buttonY - 2), 0) << text;
    }
}

TEST(MessageBox, AnAtSignIsShownAsWritten)
{
    // "@b/dir.ini" and "@c/dir.ini" read as symbols of those names draw
    // nothing, and both boxes looked alike.
    const Shown b = showAndCapture("Cannot read the settings file /x/a@b/dir.ini");
    const Shown c = showAndCapture("Cannot read the settings file /x/a@c/dir.ini");
    ASSERT_GT(b.picture.width(), 0);
    EXPECT_NE(b.picture, c.picture);
    const Shown start = showAndCapture("@x starts the text");
    const Shown other = showAndCapture("@y starts the text");
    EXPECT_NE(start.picture, other.picture);
}

} // namespace
