// Loading a glyph sheet with "L" in the program: the file chooser, the BMP
// reader and the error report. Which rows show the new sheet when is the
// desk's tests' part.

#include <FL/Fl.H>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

// The surface stacks two rows of 12 pixels, the clock's from y 0 and the calculator's from y 12.
// They are compared apart because a new sheet reaches the calculator row at once and the clock row
// only at a tick.
Bitmap clockRow(const Bitmap& surface)
{
    return crop(surface, 0, 0, surface::width, 12);
}

Bitmap calcRow(const Bitmap& surface)
{
    return crop(surface, 0, 12, surface::width, 12);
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

    // The answer must be queued before the key, since typing "L" runs the chooser, which takes it
    // from the front. The assignment also drops answers left from an earlier load.
    void loadWithKey(const std::optional<std::string>& answer)
    {
        chooserAnswers = {answer};
        events::type(strip(), "L");
    }

private:
    // Both the file and the expected sheet come from this one picture, so they can differ only by
    // what the reader does.
    Bitmap m_picture = patternPicture(200, 40);
};

TEST_F(SheetLoadingTest, ALargerBmpGivesItsTopLeftCornerAndTheCalculatorRowChangesAtOnce)
{
    const std::string path = writeLargeSheet();
    open();
    app().run(MenuCommand::flipCalcRow);
    events::type(strip(), "12.5");
    const Bitmap before = desk().image();
    loadWithKey(path);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(samePicture(desk().fontImage(), expectedSheet()));
    // Starts from the old surface and redraws only the calculator row with the new sheet. The
    // clock row of this picture stays in the built-in sheet until TimeDisplay draws over it below.
    Bitmap expected = before;
    CalcDisplay(expected, expectedSheet(), desk().engine(), 9);
    EXPECT_TRUE(samePicture(calcRow(desk().image()), calcRow(expected)));
    EXPECT_TRUE(samePicture(clockRow(desk().image()), clockRow(before))) << "the clock row waits for the tick";

    // The test leaves the time alone, so this tick draws 10:20:30 again and only the sheet can
    // change the row.
    app().tick();
    TimeDisplay(expected, expectedSheet(), 9, {10, 20, 30});
    EXPECT_TRUE(samePicture(clockRow(desk().image()), clockRow(expected)));
}

// The dialog's loop goes on ticking. Each tick finds the desk between
// inputs, the "L" that opened the dialog answered and gone, and shows its
// second with the sheet in use until the file is read.
TEST_F(SheetLoadingTest, ATickWhileTheDialogIsOpenFindsTheDeskBetweenInputs)
{
    const std::string path = writeLargeSheet();
    open();
    std::vector<bool> between;
    Bitmap expected = desk().image();
    // Runs inside the chooser before it gives its answer, so the file is not read yet and both
    // seconds, 31 and 32, must still appear in the built-in sheet. The state is noted before each
    // tick, which gives the two entries checked below.
    whileChoosing = [&] {
        for (int second = 31; second <= 32; ++second) {
            between.push_back(desk().betweenInputs());
            now += std::chrono::seconds(1);
            app().tick();
            TimeDisplay(expected, builtinSheet(), 9, {10, 20, second});
            EXPECT_TRUE(samePicture(clockRow(desk().image()), clockRow(expected))) << "10:20:" << second;
        }
    };
    loadWithKey(path);
    EXPECT_EQ(between, (std::vector<bool>{true, true}));
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(samePicture(desk().fontImage(), expectedSheet()));
    EXPECT_TRUE(desk().betweenInputs());
}

TEST_F(SheetLoadingTest, ASmallerBmpReplacesOnlyWhatItCovers)
{
    const Bitmap small = patternPicture(100, 10);
    writeBmp(folder() + "/small.bmp", small);
    open();
    loadWithKey(folder() + "/small.bmp");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Pixels right of column 99 or below row 9 must stay those of the built-in sheet.
    Bitmap expected = builtinSheet();
    expected.copyRect(small, 0, 0, 100, 10, 0, 0);
    EXPECT_TRUE(samePicture(desk().fontImage(), expected));
}

struct InvalidRow {
    const char* name;
    std::string_view bytes;
};

TEST_F(SheetLoadingTest, AFileThatIsNoBitmapIsReportedByNameAndTheSheetKeepsItsPixels)
{
    // The PNG bytes need their length of 16 spelled out: a view made from the bare literal would
    // end at its first zero, after 8 bytes.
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
            // The inner block closes the file, so its bytes are on disk before the program opens
            // it.
            std::ofstream file(path, std::ios::binary);
            file.write(row.bytes.data(), static_cast<std::streamsize>(row.bytes.size()));
        }
        open();
        app().run(MenuCommand::flipCalcRow);
        // A good sheet goes in first. If a failed load fell back to the built-in sheet instead of
        // keeping the one in use, the comparison below would show it.
        loadWithKey(large);
        events::type(strip(), "3");
        const Bitmap before = desk().image();
        errors.clear();
        loadWithKey(path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        EXPECT_TRUE(samePicture(desk().fontImage(), expectedSheet()));
        EXPECT_TRUE(samePicture(desk().image(), before));
        // The 3 was typed before the failed load, so 34 shows that the number being entered
        // outlived the dialog and the report.
        events::type(strip(), "4");
        EXPECT_EQ(desk().engine().CalcValue(), 34) << "the calculator goes on";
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
        EXPECT_TRUE(samePicture(desk().fontImage(), builtinSheet()));
        // The list belongs to the fixture and not to the program, so it is emptied for the next
        // name's count of one.
        errors.clear();
    }
}

} // namespace
