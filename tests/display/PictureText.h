#pragma once
// Test helpers that turn pictures into text and back, so that a test can
// state a whole expected picture as rows of characters and a failure shows
// where the pictures differ. They draw nothing of the program's own.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "display/Bitmap.h"

namespace picture {

// Which character stands for which colour.
using Legend = std::vector<std::pair<char, Pixel>>;

// The legend used for failure output and by default for expectations.
const Legend& defaultLegend();

// A picture from rows of characters, all rows of one length.
Bitmap fromText(const std::vector<std::string_view>& rows, const Legend& legend = defaultLegend());

// The picture as rows of characters; colours missing from the legend show as '?'.
std::string toText(const Bitmap& image, const Legend& legend = defaultLegend());

// Equal size and equal pixels; otherwise the failure shows the area that
// differs in both pictures, with the differing pixels marked.
testing::AssertionResult samePicture(const Bitmap& expected, const Bitmap& actual);

// The w x h block of a picture at (x, y), as its own picture.
Bitmap crop(const Bitmap& image, int x, int y, int w, int h);

} // namespace picture
