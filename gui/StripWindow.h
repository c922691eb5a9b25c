#pragma once
// The strip: the borderless window above all others that shows the desk's
// drawing surface at the desk's zoom, the clock row and, when the window is
// tall enough, the calculator row, with the two small buttons over cell 0.
// It sends only the rows that changed to the X server and decides nothing
// of its own.

#include "desk/DeskEffects.h"
#include "display/Bitmap.h"
#include "gui/DeskWindow.h"
#include "gui/ScreenImage.h"
#include "gui/SmallButton.h"

class StripWindow final : public DeskWindow {
public:
    StripWindow(WindowListener& listener, const Bitmap& surface);

    // The client size as the desk sets it; the window itself takes the
    // nearest size the X server can make, never less than one pixel.
    void setClientSize(StripSize size);
    // Marks rows of the surface (stripRow bits) to be put on the screen; of
    // the clock row, only the part from surface x clockFrom on, and of the
    // calculator row the part from surface x calcFrom up to calcTo.
    void repaintRows(unsigned rows, int clockFrom = 0, int calcFrom = 0, int calcTo = ScreenChanges::rowEnd);
    // Shows every pixel of the surface, and the buttons' faces, as a
    // factor x factor block; the size comes from the desk apart.
    void setZoom(int factor);
    int zoom() const override { return m_zoom; }

    int handle(int event) override;

    // Puts the rows that changed, as flush() does, when they are all the
    // window has to draw and it can put them itself; false, with nothing
    // done, for FLTK's own flush to draw it.
    bool putChangedRows();

protected:
    void draw() override;
    // Rows that changed, and nothing else, go straight to the X server.
    void flush() override;

private:
    // The part of the window, in screen pixels, that a changed row
    // (stripRow bit) covers; empty when none of it is visible.
    Rect changedBlock(unsigned row) const;
    // The picture holding the block at the same place: the surface at
    // zoom 1, else the block enlarged into m_zoomed.
    const Bitmap& pictureOf(Rect block);

    // The surface's block from, in surface pixels, as it goes to the
    // screen: the surface itself at zoom 1, else enlarged into m_zoomed.
    const Bitmap& zoomed(Rect from);

    const Bitmap& m_surface;
    int m_zoom = 1;
    // The surface enlarged, made once for each zoom; the rows that change
    // are enlarged into it as they are drawn.
    Bitmap m_zoomed;
    SmallButton* m_calcButton = nullptr;
    SmallButton* m_calendarButton = nullptr;
    ScreenImage m_screenImage;
    unsigned m_dirtyRows = 0;
    // Where the clock row's part to put begins, in surface pixels.
    int m_clockFrom = 0;
    // Where the calculator row's part to put begins and ends, likewise.
    int m_calcFrom = 0;
    int m_calcTo = ScreenChanges::rowEnd;
    // Whether the window manager was asked to make the strip active, as it
    // is once, at its first mapping.
    bool m_madeActive = false;
};
