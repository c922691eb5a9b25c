// The glyph-sheet files the program writes must load back through the same
// BMP reader "L" uses: the built-in sheet as itself, the green LCD sheet as
// the same glyphs in its own four colours.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "display/GlyphSheet.h"
#include "gui/SheetLoader.h"
#include "tools/RenderCommands.h"

namespace {

template <typename Bytes>
std::filesystem::path writeTemp(const Bytes& bytes, const char* name)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Bitmap loadedSheet(const std::filesystem::path& path)
{
    Bitmap picture;
    const Outcome failure = loadBmpPicture(path.string(), picture);
    EXPECT_FALSE(failure) << failure->text;
    Bitmap sheet(sheet::width, sheet::height, colour::black);
    copyPictureIntoSheet(sheet, picture);
    std::filesystem::remove(path);
    return sheet;
}

} // namespace

TEST(SheetFiles, TheBuiltInSheetFileLoadsBackAsTheBuiltInSheet)
{
    EXPECT_EQ(loadedSheet(writeTemp(builtinSheetBmp(), "abacino-builtin-sheet.bmp")), builtinSheet());
}

TEST(SheetFiles, TheLcdSheetHasTheBuiltInGlyphsInFourColoursOfItsOwn)
{
    const Bitmap lcd = loadedSheet(writeTemp(lcdSheetBmp(), "abacino-lcd-sheet.bmp"));
    const Bitmap& builtin = builtinSheet();
    ASSERT_EQ(lcd.width(), builtin.width());
    ASSERT_EQ(lcd.height(), builtin.height());
    // Every built-in colour maps to exactly one LCD colour, and none stays.
    std::map<Pixel, Pixel> recolour;
    for (int y = 0; y < builtin.height(); ++y)
        for (int x = 0; x < builtin.width(); ++x) {
            const auto [it, added] = recolour.emplace(builtin.pixel(x, y), lcd.pixel(x, y));
            ASSERT_EQ(it->second, lcd.pixel(x, y)) << "at " << x << "," << y;
        }
    EXPECT_EQ(recolour.size(), 4u);
    for (const auto& [from, to] : recolour)
        EXPECT_NE(from, to);
}
