#include "gui/DialogMover.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cstring>

#include "desk/DialogPlace.h"

namespace {

// The strip is the one borderless window named "Abacino"; the calendar is
// borderless too, but named "Calendar".
Fl_Window* shownStrip()
{
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (!w->border() && w->label() && std::strcmp(w->label(), "Abacino") == 0)
            return w;
    return nullptr;
}

} // namespace

bool placeAwayFromStrip(Fl_Window& dialog)
{
    Fl_Window* strip = shownStrip();
    if (!strip || strip == &dialog)
        return false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    Fl::screen_work_area(x, y, w, h, strip->x(), strip->y());
    const Rect stripRect{strip->x(), strip->y(), strip->x() + strip->w(), strip->y() + strip->h()};
    const DialogSpot spot = placeDialog(stripRect, dialog.w(), dialog.h(), Rect{x, y, x + w, y + h});
    dialog.position(spot.left, spot.top);
    return true;
}
