// Loading a glyph sheet with "L": the chooser, the BMP reader, and which
// rows and windows show the new sheet when.

#include <FL/Fl.H>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/MonthView.h"
#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

Bitmap clockRow(const Bitmap& surface)
{
    return crop(surface, 0, 0, Tcalc::surfaceWidth, 12);
}

Bitmap calcRow(const Bitmap& surface)
{
    return crop(surface, 0, 12, Tcalc::surfaceWidth, 12);
}

class SheetLoadingTest : public WindowTest {
protected:
    // A 200 x 40 BMP file: larger than a sheet, so only its top-left
    // 192 x 26 pixels count.
    std::string writeLargeSheet()
    {
        const std::string path = folder() + "/large.bmp";
        writeBmp(path, m_picture);
        return path;
    }
    Bitmap expectedSheet() const { return crop(m_picture, 0, 0, sheet::width, sheet::height); }

    void loadWithKey(const std::optional<std::string>& answer)
    {
        chooserAnswers = {answer};
        events::type(calc(), "L");
    }

private:
    Bitmap m_picture = patternPicture(200, 40);
};

TEST_F(SheetLoadingTest, ALargerBmpGivesItsTopLeftCornerAndTheCalculatorRowChangesAtOnce)
{
    const std::string path = writeLargeSheet();
    open();
    calc().FlipDispSet();
    events::type(calc(), "12.5");
    const Bitmap before = calc().image();
    loadWithKey(path);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(samePicture(calc().fontImage(), expectedSheet()));
    Bitmap expected = before;
    CalcDisplay(expected, expectedSheet(), calc().engine(), 9);
    EXPECT_TRUE(samePicture(calcRow(calc().image()), calcRow(expected)));
    EXPECT_TRUE(samePicture(clockRow(calc().image()), clockRow(before))) << "the clock row waits for the tick";

    calc().Timer1Timer();
    TimeDisplay(expected, expectedSheet(), 9, {10, 20, 30});
    EXPECT_TRUE(samePicture(clockRow(calc().image()), clockRow(expected)));
}

TEST_F(SheetLoadingTest, ASmallerBmpReplacesOnlyWhatItCovers)
{
    const Bitmap small = patternPicture(100, 10);
    writeBmp(folder() + "/small.bmp", small);
    open();
    loadWithKey(folder() + "/small.bmp");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Bitmap expected = builtinSheet();
    expected.copyRect(small, 0, 0, 100, 10, 0, 0);
    EXPECT_TRUE(samePicture(calc().fontImage(), expected));
}

TEST_F(SheetLoadingTest, TheChooserStartsFromThePathChosenTheTimeBefore)
{
    const std::string path = writeLargeSheet();
    open();
    loadWithKey(path);
    loadWithKey(std::nullopt);
    loadWithKey(folder() + "/missing.bmp");
    loadWithKey(std::nullopt);
    EXPECT_EQ(chooserStarts, (std::vector<std::string>{"", path, path, folder() + "/missing.bmp"}));
}

TEST_F(SheetLoadingTest, CancellingTheChooserChangesNothing)
{
    open();
    calc().FlipDispSet();
    events::type(calc(), "7");
    const Bitmap before = calc().image();
    loadWithKey(std::nullopt);
    EXPECT_EQ(chooserStarts.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(samePicture(calc().fontImage(), builtinSheet()));
    EXPECT_TRUE(samePicture(calc().image(), before));
}

struct InvalidRow {
    const char* name;
    std::string_view bytes;
};

TEST_F(SheetLoadingTest, AFileThatIsNoBitmapIsReportedByNameAndTheSheetKeepsItsPixels)
{
    const std::array<InvalidRow, 4> rows{{
        {"text.bmp", "This is not a picture.\n"},
        {"picture.png", std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"cut.bmp", "BM\x36\x00\x00\x00"},
        {"empty.bmp", ""},
    }};
    const std::string large = writeLargeSheet();
    for (const InvalidRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder() + "/" + row.name;
        {
            std::ofstream file(path, std::ios::binary);
            file.write(row.bytes.data(), static_cast<std::streamsize>(row.bytes.size()));
        }
        open();
        calc().FlipDispSet();
        loadWithKey(large);
        events::type(calc(), "3");
        const Bitmap before = calc().image();
        errors.clear();
        loadWithKey(path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_TRUE(samePicture(calc().fontImage(), expectedSheet()));
        EXPECT_TRUE(samePicture(calc().image(), before));
        events::type(calc(), "4");
        EXPECT_EQ(calc().engine().CalcValue(), 34) << "the calculator goes on";
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SheetLoadingTest, AMissingFileOrAFolderIsReportedByName)
{
    std::filesystem::create_directory(folder() + "/folder.bmp");
    for (const std::string name : {"missing.bmp", "folder.bmp"}) {
        SCOPED_TRACE(name);
        open();
        const std::string path = folder() + "/" + name;
        loadWithKey(path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_TRUE(samePicture(calc().fontImage(), builtinSheet()));
        errors.clear();
    }
}

TEST_F(SheetLoadingTest, TheCalendarTakesTheNewSheetOnlyAtItsNextShowing)
{
    const std::string path = writeLargeSheet();
    open();
    events::type(calc(), "d");
    loadWithKey(path);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(samePicture(cal().view().fontImage(), builtinSheet()));
    cal().Next();
    MonthView expected;
    expected.setFontImage(builtinSheet());
    expected.OnShow({2024, 3, 15});
    ASSERT_FALSE(expected.Next());
    EXPECT_TRUE(samePicture(cal().view().image(), expected.image())) << "paging keeps the old copy";

    events::type(calc(), "d");
    events::type(calc(), "d");
    EXPECT_TRUE(samePicture(cal().view().fontImage(), expectedSheet()));
    expected.setFontImage(expectedSheet());
    ASSERT_FALSE(expected.OnShow({2024, 3, 15}));
    EXPECT_TRUE(samePicture(cal().view().image(), expected.image()));
}

} // namespace
