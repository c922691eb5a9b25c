/*
 * Builds and checks calendar pictures with an artificial glyph sheet whose pixel colours tell
 * their own place. cellAt reads back from a picture which cell was drawn at a spot, while
 * ExpectedPicture paints the picture a test expects by the same pixelAt rule. samePicture compares
 * two pictures and, when they differ, describes the difference and writes both to files. Cells are
 * 6 x 12 pixels, but only rows 1 to 10 are painted and matched; rows 0 and 11 are where frame
 * draws its lines.
 */
#include "CalendarPictures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testsheet {
// Red is the cell number plus 1, green the row plus 1 and blue the column within the cell plus 1:
// (20, 3) gives 4, 4, 3. On the 192 x 26 sheet they reach 32, 26 and 6, so no two pixels are alike
// and no component is 0.
Pixel pixelAt(int x, int y)
{
    return rgb(static_cast<std::uint8_t>(1 + x / 6), static_cast<std::uint8_t>(1 + y),
               static_cast<std::uint8_t>(1 + x % 6));
}

Bitmap make()
{
    Bitmap sheet(192, 26);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, pixelAt(x, y));
    return sheet;
}
} // namespace testsheet

std::optional<FoundCell> cellAt(const Bitmap& picture, int x, int y)
{
    const Pixel corner = picture.pixel(x, y + 1);
    // Undoes pixelAt for column 0 of row 1: green there is styleY + 1 + 1 and red is cell + 1. A
    // pixel with both at 0 gives -2 and -1, which the next check turns away.
    const FoundCell found{greenOf(corner) - 2, redOf(corner) - 1};
    if (found.cell < 0 || found.cell >= 32 || (found.styleY != sundayStyleY && found.styleY != weekdayStyleY))
        return std::nullopt;
    // One matching pixel does not prove a whole cell, so all 60 must agree; a cell partly painted
    // over is not found.
    for (int row = 1; row <= 10; ++row)
        for (int column = 0; column < 6; ++column)
            if (picture.pixel(x + column, y + row) != testsheet::pixelAt(6 * found.cell + column, found.styleY + row))
                return std::nullopt;
    return found;
}

std::ostream& operator<<(std::ostream& out, const FoundCell& found)
{
    return out << (found.styleY == sundayStyleY ? "calculator" : "clock") << " cell " << found.cell;
}

void ExpectedPicture::cell(int styleY, int cell, int x, int y)
{
    for (int row = 1; row <= 10; ++row)
        for (int column = 0; column < 6; ++column)
            m_picture.setPixel(x + column, y + row, testsheet::pixelAt(6 * cell + column, styleY + row));
}

void ExpectedPicture::day(int slot, int n)
{
    const int x = slotX(slot);
    const int y = slotY(slot);
    // The slot's x alone picks the style: the leftmost column gets sundayStyleY. A day below 10
    // still paints its tens place, with the blank cell, so 7 is blank and 7, and 23 is 2 and 3.
    const int style = x == 0 ? sundayStyleY : weekdayStyleY;
    cell(style, n < 10 ? cell::blank : cell::digit(n / 10), x, y);
    cell(style, cell::digit(n % 10), x + 6, y);
}

void ExpectedPicture::month(int firstSlot, int length)
{
    // Day 1 lies in firstSlot itself: a month of 30 days from slot 3 fills slots 3 to 32, and
    // other slots keep what they held.
    for (int n = 1; n <= length; ++n)
        day(firstSlot + n - 1, n);
}

void ExpectedPicture::frame(int slot)
{
    // The frame surrounds the two digit cells, 12 pixels wide, without covering them: for a slot
    // at x 20, y 24 it runs along columns 19 and 32 and rows 24 and 35.
    const int left = slotX(slot) - 1;
    const int right = slotX(slot) + 12;
    const int top = slotY(slot);
    const int bottom = top + 11;
    for (int x = left; x <= right; ++x) {
        m_picture.setPixel(x, top, colour::white);
        m_picture.setPixel(x, bottom, colour::white);
    }
    for (int y = top; y <= bottom; ++y) {
        m_picture.setPixel(left, y, colour::white);
        m_picture.setPixel(right, y, colour::white);
    }
}

void ExpectedPicture::header(std::string_view text)
{
    for (std::size_t k = 0; k < text.size(); ++k)
        cell(weekdayStyleY, cell::ofCode(text[k]), 6 * static_cast<int>(k), 0);
}

namespace {
std::string describePixel(Pixel p)
{
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", redOf(p), greenOf(p), blueOf(p));
    return text;
}

void writePpm(const Bitmap& picture, const std::string& path)
{
    // Binary mode matters because the pixels follow the text header as raw bytes, and a value of
    // 10 must not be treated as a line end.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.pixel(x, y);
            out.put(static_cast<char>(redOf(p))).put(static_cast<char>(greenOf(p))).put(static_cast<char>(blueOf(p)));
        }
}

std::string testFileStem()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, hence the fixed name. Parameterized tests have
    // "/" in their names, which would otherwise point into a folder. A second failing comparison
    // in the same test overwrites the first one's pictures.
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "picture";
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == ' '; }, '_');
    return ::testing::TempDir() + name;
}
} // namespace

::testing::AssertionResult samePicture(const Bitmap& actual, const Bitmap& expected)
{
    // Sizes must agree before anything else, since the loops below read expected at actual's
    // coordinates.
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                             << expected.width() << " x " << expected.height();
    if (actual == expected)
        return ::testing::AssertionSuccess();

    std::ostringstream report;
    // Counts every differing pixel, since it is raised only after the colours are found unequal;
    // just the first six are also described.
    int differing = 0;
    std::ostringstream firstFew;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ < 6)
                firstFew << "  (" << x << ", " << y << "): " << describePixel(actual.pixel(x, y)) << ", expected "
                         << describePixel(expected.pixel(x, y)) << "\n";
    report << differing << " pixels differ. Map of 6 x 12 cells, X where a pixel differs:\n";
    // Each character stands for one cell, so a difference at (14, 13) puts an X in column 2 of row
    // 1. std::min cuts off cells that reach past the edge: a height of 26 gives three rows, the
    // last covering 2 pixels.
    for (int cy = 0; cy * 12 < actual.height(); ++cy) {
        report << "  ";
        for (int cx = 0; cx * 6 < actual.width(); ++cx) {
            bool same = true;
            for (int y = 12 * cy; y < std::min(12 * cy + 12, actual.height()); ++y)
                for (int x = 6 * cx; x < std::min(6 * cx + 6, actual.width()); ++x)
                    same = same && actual.pixel(x, y) == expected.pixel(x, y);
            report << (same ? '.' : 'X');
        }
        report << "\n";
    }
    const std::string stem = testFileStem();
    writePpm(actual, stem + ".actual.ppm");
    writePpm(expected, stem + ".expected.ppm");
    report << "First differences:\n" << firstFew.str() << "Pictures written to " << stem << ".{actual,expected}.ppm";
    return ::testing::AssertionFailure() << report.str();
}

// The right and bottom edges lie outside the area, and an empty area counts as black.
bool allBlack(const Bitmap& picture, Rect area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (picture.pixel(x, y) != colour::black)
                return false;
    return true;
}
