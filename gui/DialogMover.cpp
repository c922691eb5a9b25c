/*
 * Positions a dialog from its size, the strip and the work area.
 */
#include "gui/DialogMover.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "desk/DialogPlace.h"

bool placeAwayFromStrip(Fl_Window& dialog, const std::optional<Rect>& strip)
{
    if (!strip)
        return false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // The strip's top left corner picks the screen.
    Fl::screen_work_area(x, y, w, h, strip->left, strip->top);
    // Rect takes edges: x 100 and w 800 give right 900.
    const DialogSpot spot = placeDialog(*strip, dialog.w(), dialog.h(), Rect{x, y, x + w, y + h});
    dialog.position(spot.left, spot.top);
    return true;
}
