// Shows one line of text in the font and colours of the program's message box,
// so that an end-to-end test can look for exactly that line in a capture of a
// box on the same X server. It shows nothing else and stops when killed.

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    fl_open_display();
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int width = 0;
    int height = 0;
    fl_measure(argv[1], width, height, 0);

    // A margin of background round the text lets the test trim to the ink.
    constexpr int margin = 6;
    Fl_Window window(width + 2 * margin, height + 2 * margin, "abacino-e2e-text");
    Fl_Box line(margin, margin, width, height);
    line.label(argv[1]);
    line.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    window.end();
    window.show();
    return Fl::run();
}
