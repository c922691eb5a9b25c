#pragma once
// The look of the main window's two 6 x 6 buttons, drawn by the core so that
// the window and the render tool show the same pixels: a grey face with a
// light and a dark edge and a small dot in the button's colour.

#include "display/Bitmap.h"

namespace buttons {
constexpr int size = 6;
constexpr Pixel calcDot = colour::darkRed;  // CalcButton, maroon
constexpr Pixel calendarDot = colour::navy; // CalendarButton
constexpr Pixel face = colour::silver;
constexpr Pixel light = colour::white;
constexpr Pixel shadow = colour::grey;
} // namespace buttons

// Draws one button face with its top-left corner at (x, y).
inline void drawButtonFace(Bitmap& image, int x, int y, Pixel dot)
{
    using namespace buttons;
    image.rectangle({x, y, x + size, y + size}, face, face);
    image.line(x, y, x + size - 1, y, light);
    image.line(x, y, x, y + size - 1, light);
    image.line(x + size - 1, y, x + size - 1, y + size, shadow);
    image.line(x, y + size - 1, x + size, y + size - 1, shadow);
    image.rectangle({x + 2, y + 2, x + 4, y + 4}, dot, dot);
}

// Cell 0 of the clock row as the window shows it: CalcButton above
// CalendarButton.
inline void drawButtonFaces(Bitmap& image)
{
    drawButtonFace(image, 0, 0, buttons::calcDot);
    drawButtonFace(image, 0, buttons::size, buttons::calendarDot);
}
