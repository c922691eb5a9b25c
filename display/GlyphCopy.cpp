/*
 * Puts glyph cells onto an image through copyRect, whole or trimmed.
 */
#include "display/GlyphCopy.h"

[[gnu::hot]] void MojiDisp(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy)
{
    if (dx < 0)
        return;
    image.copyRect(sheet, sx, sy, glyph::cellWidth, glyph::cellHeight, dx, dy);
}

void MojiDispTrimmed(Bitmap& image, const Bitmap& sheet, int sx, int sy, int dx, int dy)
{
    // Both origins move down one row, so the glyph stays aligned.
    image.copyRect(sheet, sx, sy + 1, glyph::cellWidth, glyph::cellHeight - 2, dx, dy + 1);
}
