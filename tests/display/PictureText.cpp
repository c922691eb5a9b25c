/*
 * Converts between bitmaps and rows of characters so that display tests can type out expected
 * pictures and read failures as text. A legend pairs each character with a colour; fromText looks
 * up colours by character, while toText and samePicture go the other way through charOf.
 * samePicture compares two bitmaps and, on a difference, prints only the area around it.
 */
#include "PictureText.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace picture {

const Legend& defaultLegend()
{
    static const Legend legend{
        {'.', colour::black}, {'X', colour::white}, {'r', colour::darkRed},
        {'n', colour::navy},  {'a', colour::aqua},  {'g', rgb(0, 128, 0)},
    };
    return legend;
}

namespace {

// The first entry with the colour wins, so a legend with two characters for one colour prints the
// earlier one.
char charOf(Pixel p, const Legend& legend)
{
    for (const auto& [c, colour] : legend)
        if (colour == p)
            return c;
    return '?';
}

std::string describe(Pixel p)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", redOf(p), greenOf(p), blueOf(p));
    return text;
}

} // namespace

Bitmap fromText(const std::vector<std::string_view>& rows, const Legend& legend)
{
    const int h = static_cast<int>(rows.size());
    // The first row sets the width, and no rows at all give a 0 x 0 picture.
    const int w = h == 0 ? 0 : static_cast<int>(rows.begin()->size());
    Bitmap image(w, h);
    int y = 0;
    for (std::string_view row : rows) {
        // An expectation records the failure and lets the loop go on, so a mistyped picture fails
        // the calling test and later rows are still checked.
        EXPECT_EQ(static_cast<int>(row.size()), w) << "row " << y << " of an expected picture";
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const auto found =
                std::find_if(legend.begin(), legend.end(), [&](const auto& e) { return e.first == row[x]; });
            EXPECT_NE(found, legend.end()) << "character '" << row[x] << "' is not in the legend";
            if (found != legend.end())
                image.setPixel(x, y, found->second);
        }
        ++y;
    }
    return image;
}

std::string toText(const Bitmap& image, const Legend& legend)
{
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            text += charOf(image.pixel(x, y), legend);
        text += '\n';
    }
    return text;
}

Bitmap crop(const Bitmap& image, int x, int y, int w, int h)
{
    Bitmap part(w, h);
    part.copyRect(image, x, y, w, h, 0, 0);
    return part;
}

testing::AssertionResult samePicture(const Bitmap& expected, const Bitmap& actual)
{
    // Sizes are compared first because the loops below take their limits from the expected picture
    // alone.
    if (expected.width() != actual.width() || expected.height() != actual.height())
        return testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                           << expected.width() << " x " << expected.height();
    // The starting box is inside out, so the first differing pixel sets every edge. Right and
    // bottom are exclusive: a lone difference at (5, 3) gives {5, 3, 6, 4}, shown with its margin
    // as columns 3 to 7 and rows 1 to 5 if the picture reaches that far.
    Rect box{expected.width(), expected.height(), 0, 0};
    int differing = 0;
    int firstX = 0;
    int firstY = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
    if (differing == 0)
        return testing::AssertionSuccess();

    // Show the differing area with a margin, expected | actual | marks.
    const Rect shown{std::max(box.left - 2, 0), std::max(box.top - 2, 0), std::min(box.right + 2, expected.width()),
                     std::min(box.bottom + 2, expected.height())};
    std::ostringstream out;
    out << differing << " pixels differ; first at (" << firstX << ", " << firstY
        << "): " << describe(actual.pixel(firstX, firstY)) << ", expected " << describe(expected.pixel(firstX, firstY))
        << "\nx " << shown.left << " to " << shown.right - 1 << ", expected | actual | differing ('#'):\n";
    for (int y = shown.top; y < shown.bottom; ++y) {
        std::string e, a, d;
        for (int x = shown.left; x < shown.right; ++x) {
            e += charOf(expected.pixel(x, y), defaultLegend());
            a += charOf(actual.pixel(x, y), defaultLegend());
            // Compares the pixels, not the characters, so two different colours that both print as
            // '?' are still marked.
            d += expected.pixel(x, y) == actual.pixel(x, y) ? '.' : '#';
        }
        out << (y < 10 ? " " : "") << y << "  " << e << " | " << a << " | " << d << '\n';
    }
    return testing::AssertionFailure() << out.str();
}

} // namespace picture
