#pragma once
// The calculator row: its layout as a pure function of the engine state and
// the width, and CalcDisplay, which draws that layout onto the main window's
// drawing surface.

#include <array>

#include "display/Bitmap.h"
#include "display/SheetLayout.h"
#include "engine/CalcEngine.h"

struct ReadoutLayout {
    // Widths beyond this many cells cannot reach the 128-pixel drawing surface
    // (surface::width).
    static constexpr int maxCells = 64;

    int cellCount = 0;
    // Glyph index of each cell 0 to cellCount - 1 (cell::blank where there
    // is no character, cell::exponent for the "E" that the sheet lacks);
    // cells past maxCells are blank.
    std::array<int, maxCells> glyphs{};
    bool minusBar = false;
    int dotCell = 0;
};

// The point and the zeros that the readout shows after a whole number while
// they are being typed: "12." and "12.00" for 12 typed so. The value itself
// cannot show them, so they are counted from EntryStep.
struct TypedFraction {
    bool point = false;
    int zeros = 0;
};
TypedFraction typedFraction(const CalcEngine& engine);

// Holds for any cellCount of 2 or more, however large; a smaller one is taken
// as 2. Only the first maxCells cells are kept, and the work done is bounded
// by the length of the text, not by the width.
ReadoutLayout layoutReadout(const CalcEngine& engine, int cellCount);

// The cells from first up to, not including, last: where two layouts of the
// same width differ on the screen. Empty (first == last) when they look the
// same.
struct ReadoutCells {
    int first = 0;
    int last = 0;
};

// The cells that look different in after than in before, both of the same
// cell count: a glyph changed, the minus bar (cell 0) come or gone, or the
// point moved, which marks the last column of its cell and the first of the
// next. Cells from maxCells on are never drawn, so never differ.
ReadoutCells changedCells(const ReadoutLayout& before, const ReadoutLayout& after);

// Draws the layout as the whole calculator row (y 12 to 23) of image, with
// cells from the calculator style of sheet.
void drawReadout(Bitmap& image, const Bitmap& sheet, const ReadoutLayout& layout);

// Redraws the whole calculator row (y 12 to 23) of image from the engine,
// with cells from the calculator style of sheet. The exponent letter, which
// the sheet lacks, is drawn as a seven-segment "E" in the sheet's colours.
void CalcDisplay(Bitmap& image, const Bitmap& sheet, const CalcEngine& engine, int cellCount);
