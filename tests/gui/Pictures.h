#pragma once
// Picture aids for the window tests: whole-picture comparison with a
// readable account of the differences, a crop, a BMP file writer for glyph
// sheets of any size, and the picture of what an X window shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <FL/Fl_Window.H>

#include "display/Bitmap.h"

// Equal size and equal pixels; otherwise the failure gives the number of
// differing pixels, the rectangle holding them and the first few of them.
::testing::AssertionResult samePicture(const Bitmap& actual, const Bitmap& expected);

// The w x h block of a picture at (x, y), as its own picture.
Bitmap crop(const Bitmap& picture, int x, int y, int w, int h);

// A picture whose every pixel is given by colourAt(x, y).
Bitmap paint(int width, int height, const std::function<Pixel(int x, int y)>& colourAt);

// Writes the picture as an uncompressed 24-bit BMP file, rows bottom-up.
void writeBmp(const std::string& path, const Bitmap& picture);

// What the shown window holds on the screen, read back from the X server.
Bitmap screenPicture(Fl_Window& window);

// Handles events until the window shows the expected picture or the X
// server has had plenty of time (2 s) to draw it, and gives what it shows.
// The block where covered says (buttons FLTK draws) is blacked out of the
// picture read back; the caller blacks it out of the expected one.
Bitmap shownPicture(Fl_Window& window, const Bitmap& expected, Rect covered = {});

// A picture in which neighbouring pixels differ and no pixel has a colour of
// the built-in sheet, for glyph sheets loaded from a file.
Bitmap patternPicture(int width, int height);
