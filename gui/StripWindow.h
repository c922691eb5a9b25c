#pragma once
// The strip: the borderless window above all others that shows the desk's
// drawing surface 1:1, the clock row and, when the window is tall enough,
// the calculator row, with the two small buttons over cell 0. It sends only
// the rows that changed to the X server and decides nothing of its own.

#include "display/Bitmap.h"
#include "gui/DeskWindow.h"
#include "gui/SmallButton.h"

class StripWindow final : public DeskWindow {
public:
    StripWindow(WindowListener& listener, const Bitmap& surface);

    // The client size as the desk sets it; the window itself takes the
    // nearest size the X server can make, never less than one pixel.
    void setClientSize(StripSize size);
    // Marks rows of the surface (stripRow bits) to be put on the screen.
    void repaintRows(unsigned rows);

    int handle(int event) override;

protected:
    void draw() override;

private:
    const Bitmap& m_surface;
    SmallButton* m_calcButton = nullptr;
    SmallButton* m_calendarButton = nullptr;
    unsigned m_dirtyRows = 0;
};
