/*
 * Checks the bytes of the built-in glyph sheet's BMP file at fixed offsets, then as a picture. The
 * header, palette and pixel tests index one shared file image, with two small readers assembling
 * its little-endian numbers. A decoder then turns pixel bytes back into a Bitmap by way of the
 * palette, which lets the last two tests compare the file with the sheet as drawn, in the built-in
 * style and in another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "PictureText.h"
#include "display/GlyphSheet.h"

namespace {

const auto& bmp()
{
    return builtinSheetBmp();
}

// Low byte first: the file size's bytes B6 17 at offset 2 give 182 + 23 * 256 = 6070.
std::uint32_t u16At(std::size_t at)
{
    return bmp()[at] | bmp()[at + 1] << 8U;
}
std::uint32_t u32At(std::size_t at)
{
    return u16At(at) | u16At(at + 2) << 16U;
}

// A width of 2 selects the 16-bit reader; any other value reads four bytes.
struct Field {
    const char* name;
    std::size_t offset;
    int bytes;
    std::uint32_t value;
};

TEST(SheetBmp, HeaderFields)
{
    // 54 header bytes, 256 palette entries of 4 bytes and 192 * 26 pixels make 6070. A wrong size
    // ends the test before the reads below.
    ASSERT_EQ(bmp().size(), 6070U);
    EXPECT_EQ(bmp()[0], 'B');
    EXPECT_EQ(bmp()[1], 'M');
    const std::vector<Field> fields{
        {"file size", 2, 4, 6070},
        {"reserved", 6, 4, 0},
        {"pixel offset", 10, 4, 1078},
        {"information header size", 14, 4, 40},
        {"width", 18, 4, 192},
        {"height", 22, 4, 26},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 8},
        {"compression", 30, 4, 0},
        {"pixel data size", 34, 4, 4992},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.bytes == 2 ? u16At(f.offset) : u32At(f.offset), f.value) << f.name;
}

struct Entry {
    int index;
    int red, green, blue;
};

TEST(SheetBmp, PaletteHoldsTheTwentyStaticColours)
{
    const std::vector<Entry> entries{
        {0, 0, 0, 0},         {1, 128, 0, 0},       {2, 0, 128, 0},       {3, 128, 128, 0},   {4, 0, 0, 128},
        {5, 128, 0, 128},     {6, 0, 128, 128},     {7, 192, 192, 192},   {8, 192, 220, 192}, {9, 166, 202, 240},
        {246, 255, 251, 240}, {247, 160, 160, 164}, {248, 128, 128, 128}, {249, 255, 0, 0},   {250, 0, 255, 0},
        {251, 255, 255, 0},   {252, 0, 0, 255},     {253, 255, 0, 255},   {254, 0, 255, 255}, {255, 255, 255, 255},
    };
    for (const Entry& e : entries) {
        // Entry 246 starts at 54 + 984 = 1038.
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(e.index);
        EXPECT_EQ((std::vector<int>{bmp()[at], bmp()[at + 1], bmp()[at + 2], bmp()[at + 3]}),
                  (std::vector<int>{e.blue, e.green, e.red, 0}))
            << "palette entry " << e.index;
    }
}

TEST(SheetBmp, PixelsUseOnlyTheFourSheetColours)
{
    const std::set<int> used(bmp().begin() + 1078, bmp().end());
    EXPECT_EQ(used, (std::set<int>{0, 1, 4, 255}));
    // Bottom-up: the file's first row is the sheet's navy row 25, its last the calculator style's row 0.
    EXPECT_EQ(std::set<int>(bmp().begin() + 1078, bmp().begin() + 1078 + 192), std::set<int>{4});
    EXPECT_EQ(std::set<int>(bmp().end() - 192, bmp().end()), std::set<int>{1});
}

// Reads an 8-bit bottom-up BMP the way any reader would: through its own
// header fields and palette.
Bitmap decode(const std::array<std::uint8_t, sheet::bmpFileSize>& file)
{
    const int width = static_cast<int>(u32At(18));
    const int height = static_cast<int>(u32At(22));
    const std::size_t offset = u32At(10);
    // Rows are padded to a multiple of four bytes: a width of 190 would take 192, while 192 needs
    // no padding.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    Bitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Picture row 0 is the last in the file: with 26 rows it starts at 1078 + 192 * 25 =
            // 5878.
            const std::size_t index =
                file[offset + stride * static_cast<std::size_t>(height - 1 - y) + static_cast<std::size_t>(x)];
            const std::size_t entry = 54 + 4 * index;
            // Palette entries are stored blue, green, red, so red is the third byte.
            image.setPixel(x, y, rgb(file[entry + 2], file[entry + 1], file[entry]));
        }
    return image;
}

TEST(SheetBmp, DecodesToTheBuiltInSheet)
{
    EXPECT_TRUE(picture::samePicture(builtinSheet(), decode(bmp())));
}

// Another style recolours the file through the palette alone: the pixel bytes
// and every other palette entry stay those of the built-in sheet, and the
// file decodes to the sheet drawn in that style.
TEST(SheetBmp, AStyleChangesOnlyItsFourPaletteEntries)
{
    const auto lcd = buildSheetBmp(sheetStyle::lcd);
    const std::set<std::size_t> styleEntries{0, 1, 4, 255};
    for (std::size_t i = 0; i < lcd.size(); ++i) {
        const bool inPalette = i >= 54 && i < 54 + 4 * 256;
        // The fourth byte of an entry must match even for a style colour: byte 58 (entry 1, blue)
        // may differ, byte 61 may not. Testing inPalette first keeps the unsigned i - 54 from
        // wrapping in the header.
        const bool styleColour = inPalette && (i - 54) % 4 != 3 && styleEntries.count((i - 54) / 4) != 0;
        if (!styleColour) {
            ASSERT_EQ(bmp()[i], lcd[i]) << "byte " << i;
        }
    }
    EXPECT_TRUE(picture::samePicture(buildSheet(sheetStyle::lcd), decode(lcd)));
    EXPECT_TRUE(picture::samePicture(buildSheet(sheetStyle::builtin), builtinSheet()));
}

} // namespace
