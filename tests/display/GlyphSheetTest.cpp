/*
 * Checks the built-in glyph sheet against typed-out cells, and checks copying a picture over it.
 * The sheet is 192 by 26 pixels: the calculator style fills rows 0 to 11, a separator is row 12
 * and the clock style fills rows 13 to 24, each style with 32 cells of 6 by 12. Some tests compare
 * the whole sheet or single cells, others check rules that hold across the cells. The copy tests
 * work on their own copies of the sheet, since builtinSheet hands out one shared object.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ExpectedSheet.h"
#include "PictureText.h"
#include "display/GlyphCopy.h"
#include "display/GlyphSheet.h"

namespace {

using picture::crop;
using picture::fromText;
using picture::samePicture;

// The style's typed-out cells onto the picture, from row top.
void paintStyle(Bitmap& image, const expected::StyleRows& rows, int top, Pixel background)
{
    for (int band = 0; band < 4; ++band)
        for (int row = 0; row < 12; ++row) {
            const std::string_view line = rows[static_cast<std::size_t>(12 * band + row)];
            for (int x = 0; x < static_cast<int>(line.size()); ++x)
                image.setPixel(48 * band + x, top + row,
                               line[static_cast<std::size_t>(x)] == 'X' ? colour::white : background);
        }
}

Bitmap expectedSheet()
{
    Bitmap image(192, 26, colour::navy);
    paintStyle(image, expected::calculatorStyle, 0, colour::darkRed);
    // The row between the styles is white in the last column of each cell, x 5, 11 and so on to
    // 191, and black elsewhere.
    for (int x = 0; x < 192; ++x)
        image.setPixel(x, 12, x % 6 == 5 ? colour::white : colour::black);
    paintStyle(image, expected::clockStyle, 13, colour::navy);
    return image;
}

TEST(GlyphSheet, BuiltInSheetMatchesItsTypedOutCells)
{
    EXPECT_TRUE(samePicture(expectedSheet(), builtinSheet()));
}

TEST(GlyphSheet, BuiltInSheetIsBuiltOnce)
{
    // Comparing addresses rather than pixels shows that both calls return the same object.
    EXPECT_EQ(&builtinSheet(), &builtinSheet());
}

TEST(GlyphSheet, EveryCellKeepsColumnFiveAndRowsZeroAndElevenBackground)
{
    const Bitmap& s = builtinSheet();
    struct Style {
        int top;
        Pixel background;
    };
    for (const Style style : {Style{0, colour::darkRed}, Style{13, colour::navy}})
        for (int cell = 0; cell < 32; ++cell)
            for (int row = 0; row < 12; ++row)
                for (int column = 0; column < 6; ++column) {
                    const Pixel p = s.pixel(6 * cell + column, style.top + row);
                    // On the edge a pixel must be background; inside it may also be white. This
                    // border keeps neighbouring glyphs apart when cells are drawn side by side.
                    const bool edge = column == 5 || row == 0 || row == 11;
                    EXPECT_TRUE(p == style.background || (!edge && p == colour::white))
                        << "cell " << cell << " of style y " << style.top << ", column " << column << ", row " << row;
                }
}

TEST(GlyphSheet, ClockCellsOneToFifteenRepeatSeventeenToThirtyOne)
{
    const Bitmap& s = builtinSheet();
    // Cell 1 at x 6 must equal cell 17 at x 102. Cells 0 and 16 are left out because they differ:
    // the first is blank, the second is the digit 0.
    for (int cell = 1; cell <= 15; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(samePicture(crop(s, 6 * (cell + 16), 13, 6, 12), crop(s, 6 * cell, 13, 6, 12)));
    }
}

// The position is the cell's top left corner in sheet pixels, so sx 96 is cell 16, and sy is 0 or
// 13 depending on the style.
struct CellCase {
    const char* name;
    int sx, sy;
    std::vector<std::string_view> cell;
};

TEST(GlyphSheet, NamedCells)
{
    // clang-format off
    const std::vector<CellCase> cases{
        {"white 0 on dark red", 96, 0,
         {"rrrrrr", "rXXXrr", "XrrrXr", "XrrrXr", "XrrrXr", "rrrrrr", "XrrrXr", "XrrrXr", "XrrrXr", "rXXXrr", "rrrrrr", "rrrrrr"}},
        {"white 0 on navy", 96, 13,
         {"nnnnnn", "nXXXnn", "XnnnXn", "XnnnXn", "XnnnXn", "nnnnnn", "XnnnXn", "XnnnXn", "XnnnXn", "nXXXnn", "nnnnnn", "nnnnnn"}},
        {"blank calculator cell", 0, 0,
         {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}},
        {"blank clock cell", 0, 13,
         {"nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnnnnn"}},
        {"cell 10 is a multiply sign in the calculator style", 60, 0,
         {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "XrrrXr", "rXrXrr", "rrXrrr", "rXrXrr", "XrrrXr", "rrrrrr"}},
        {"cell 10 is a colon in the clock style", 60, 13,
         {"nnnnnn", "nnnnnn", "nnXXnn", "nnXXnn", "nnnnnn", "nnnnnn", "nnnnnn", "nnXXnn", "nnXXnn", "nnnnnn", "nnnnnn", "nnnnnn"}},
        {"digit 8 at calculator cell 8", 48, 0,
         {"rrrrrr", "rXXXrr", "XrrrXr", "XrrrXr", "XrrrXr", "rXXXrr", "XrrrXr", "XrrrXr", "XrrrXr", "rXXXrr", "rrrrrr", "rrrrrr"}},
        {"digit 1 at clock cell 1", 6, 13,
         {"nnnnnn", "nnnnnn", "nnnnXn", "nnnnXn", "nnnnXn", "nnnnnn", "nnnnXn", "nnnnXn", "nnnnXn", "nnnnnn", "nnnnnn", "nnnnnn"}},
    };
    // clang-format on
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(samePicture(fromText(c.cell), crop(builtinSheet(), c.sx, c.sy, 6, 12)));
    }
}

// A picture whose pixels all differ from each other and from the sheet's.
Bitmap numberedPicture(int width, int height)
{
    // Red carries x and green carries y, each cast to eight bits, so values repeat from 256 on.
    // The 300-wide picture below is still distinct in the 192 columns that get compared.
    Bitmap p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(x, y, rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77));
    return p;
}

TEST(GlyphSheet, LargerPictureGivesItsTopLeftCorner)
{
    Bitmap s = builtinSheet();
    const Bitmap picture = numberedPicture(200, 40);
    copyPictureIntoSheet(s, picture);
    EXPECT_TRUE(samePicture(crop(picture, 0, 0, 192, 26), s));
}

TEST(GlyphSheet, SmallerPictureLeavesTheRestOfTheSheet)
{
    struct Case {
        int width, height;
    };
    // The sizes cover a picture smaller both ways, one of full width, one of a single cell's width
    // plus a column at full height, an empty one, and one that is too wide but short, which must
    // be cut at the right and still leave the lower rows.
    for (const Case c : {Case{100, 10}, Case{192, 5}, Case{7, 26}, Case{0, 0}, Case{300, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Bitmap s = builtinSheet();
        const Bitmap picture = numberedPicture(c.width, c.height);
        copyPictureIntoSheet(s, picture);

        Bitmap expected = builtinSheet();
        for (int y = 0; y < std::min(c.height, 26); ++y)
            for (int x = 0; x < std::min(c.width, 192); ++x)
                expected.setPixel(x, y, picture.pixel(x, y));
        EXPECT_TRUE(samePicture(expected, s));
    }
}

} // namespace
