#pragma once
// Test aids for the month view: a glyph sheet whose every pixel tells where
// on the sheet it came from, a painter of expected pictures that follows the
// month view's layout rules independently of the code under test, and a
// picture comparison that explains its failures.

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "display/Bitmap.h"
#include "display/SheetLayout.h"

namespace testsheet {
// A 192 x 26 sheet where the pixel at (x, y) is rgb(1 + x / 6, 1 + y, 1 + x % 6):
// no pixel is black, and each one names its cell, its sheet row and its
// column inside the cell.
Bitmap make();
Pixel pixelAt(int x, int y);
} // namespace testsheet

constexpr int sundayStyleY = glyph::calculatorStyleY;
constexpr int weekdayStyleY = glyph::clockStyleY;

// A cell of the synthetic sheet as found in a picture: the style row it was
// copied from and its index within the row.
struct FoundCell {
    int styleY = 0;
    int cell = 0;
    friend bool operator==(const FoundCell&, const FoundCell&) = default;
};
// Reads the trimmed cell whose top-left corner is (x, y): rows y + 1 to
// y + 10 must be one whole cell of the synthetic sheet, else nothing.
std::optional<FoundCell> cellAt(const Bitmap& picture, int x, int y);
std::ostream& operator<<(std::ostream& out, const FoundCell& found);

// The calendar's picture as it should be, built from the layout rules:
// row r of the grid at y 12 + 12r, column c at x 18c, Sunday in the
// calculator style, rows 1 to 10 of each cell copied.
class ExpectedPicture {
public:
    void cell(int styleY, int cell, int x, int y);
    // The day n in grid slot p (the first of a month starting on a
    // Wednesday sits in slot 3).
    void day(int slot, int n);
    // A whole month: the first in slot firstSlot, then length days.
    void month(int firstSlot, int length);
    // Today's white outline around the block of slot p.
    void frame(int slot);
    void header(std::string_view text);

    const Bitmap& picture() const { return m_picture; }

    static int slotX(int slot) { return 18 * (slot % 7); }
    static int slotY(int slot) { return 12 + 12 * (slot / 7); }

private:
    Bitmap m_picture{180, 120, colour::black};
};

// Whole-picture equality; on failure it lists the differing cells as a map,
// the first few differing pixels, and writes both pictures as PPM files
// into the test's temporary folder.
::testing::AssertionResult samePicture(const Bitmap& actual, const Bitmap& expected);

// True when every pixel of the area (right and bottom exclusive) is black.
bool allBlack(const Bitmap& picture, Rect area);
