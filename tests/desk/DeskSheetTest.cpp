// Loading a glyph sheet with "L": the choice, the picture's top-left corner,
// which rows and windows show the new sheet when, and a file that cannot be
// read.

#include <array>
#include <string>

#include "display/ClockRow.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/desk/DeskTest.h"

namespace {

using picture::crop;
using picture::samePicture;

class DeskSheetTest : public DeskTest {
protected:
    // Both members used here have their initializers run at construction, before SetUp, so the
    // order in which they are declared does not matter.
    void SetUp() override { sheets.files[largePath] = m_picture; }

    // Larger than a sheet, so only its top-left 192 x 26 pixels count.
    Bitmap expectedSheet() const { return crop(m_picture, 0, 0, sheet::width, sheet::height); }

    // Replaces whatever answers were left with this one, then types the key. With a path, the
    // effects returned are those of the loaded or unread sheet, because note() carries the request
    // out; with nullopt, the choice is cancelled and the key's own effects come back.
    DeskEffects loadWithKey(const std::optional<std::string>& answer)
    {
        sheets.answers = {answer};
        return type("L");
    }

    const std::string largePath = "/sheets/large.bmp";

private:
    Bitmap m_picture = patternPicture(200, 40);
};

TEST_F(DeskSheetTest, ALargerPictureGivesItsTopLeftCornerAndTheCalculatorRowChangesAtOnce)
{
    start();
    desk.command(MenuCommand::flipCalcRow, now);
    type("12.5");
    const Bitmap before = desk.image();
    const DeskEffects effects = loadWithKey(largePath);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(effects.screen.repaintRows, stripRow::calculator);
    EXPECT_TRUE(samePicture(expectedSheet(), desk.fontImage()));
    // Starting from the earlier image and redrawing just the calculator row leaves the old clock
    // row in place, which is the mixed state expected until the tick.
    Bitmap expected = before;
    CalcDisplay(expected, expectedSheet(), desk.engine(), 9);
    EXPECT_TRUE(samePicture(calcRow(expected), calcRow(desk.image())));
    EXPECT_TRUE(samePicture(clockRow(before), clockRow(desk.image()))) << "the clock row waits for the tick";

    tick();
    TimeDisplay(expected, expectedSheet(), 9, {10, 20, 30});
    EXPECT_TRUE(samePicture(clockRow(expected), clockRow(desk.image())));

    // The seconds after it, which redraw only the cells that change, show
    // the new sheet too.
    for (const TimeOfDay t : {TimeOfDay{10, 20, 31}, TimeOfDay{10, 20, 40}, TimeOfDay{10, 21, 0}}) {
        // The times change ever different cells: 30 to 31 only the last digit, 31 to 40 both
        // digits of the seconds, and 10:20:40 to 10:21:00 a digit of the minutes and the tens of
        // the seconds. A cell left over from the old sheet would show in the comparison.
        now.time = t;
        tick();
        TimeDisplay(expected, expectedSheet(), 9, t);
        EXPECT_TRUE(samePicture(clockRow(expected), clockRow(desk.image()))) << t.minute << ":" << t.second;
    }
}

TEST_F(DeskSheetTest, ASmallerPictureReplacesOnlyWhatItCovers)
{
    const Bitmap small = patternPicture(100, 10);
    sheets.files["/small.bmp"] = small;
    start();
    loadWithKey("/small.bmp");
    ASSERT_TRUE(failures.empty()) << failures.front();
    Bitmap expected = builtinSheet();
    // The expected sheet is the built-in one with 100 x 10 pixels laid over its top-left corner;
    // the remainder keeps its old pixels.
    expected.copyRect(small, 0, 0, 100, 10, 0, 0);
    EXPECT_TRUE(samePicture(expected, desk.fontImage()));
}

TEST_F(DeskSheetTest, TheChoiceStartsFromThePathChosenTheTimeBefore)
{
    start();
    loadWithKey(largePath);
    loadWithKey(std::nullopt);
    loadWithKey("/missing.bmp");
    loadWithKey(std::nullopt);
    // Each entry is the path offered when a choice began. The cancel in second place leaves
    // largePath for the third, and the missing file is remembered although it could not be read.
    EXPECT_EQ(sheets.starts, (std::vector<std::string>{"", largePath, largePath, "/missing.bmp"}));
    EXPECT_EQ(desk.lastSheetPath(), "/missing.bmp");
}

TEST_F(DeskSheetTest, CancellingTheChoiceChangesNothing)
{
    start();
    desk.command(MenuCommand::flipCalcRow, now);
    type("7");
    const Bitmap before = desk.image();
    loadWithKey(std::nullopt);
    EXPECT_EQ(sheets.starts.size(), 1u);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(samePicture(builtinSheet(), desk.fontImage()));
    EXPECT_TRUE(samePicture(before, desk.image()));
}

TEST_F(DeskSheetTest, AFileThatCannotBeReadIsReportedTheSheetKeepsItsPixelsAndTheRowIsNotRedrawn)
{
    start();
    desk.command(MenuCommand::flipCalcRow, now);
    // A sheet is loaded first so that the failed load can be seen to keep that one, and not to
    // fall back to the built-in sheet.
    loadWithKey(largePath);
    type("3");
    const Bitmap before = desk.image();
    const DeskEffects effects = loadWithKey("/broken.bmp");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("/broken.bmp"), std::string::npos) << failures[0];
    EXPECT_EQ(effects.screen.repaintRows, 0u);
    EXPECT_TRUE(samePicture(expectedSheet(), desk.fontImage()));
    EXPECT_TRUE(samePicture(before, desk.image()));
    type("4");
    // The 4 joins the 3 typed before the failure, so the number being typed survived it.
    EXPECT_EQ(desk.engine().CalcValue(), 34) << "the calculator goes on";
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(DeskSheetTest, TheCalendarTakesTheNewSheetOnlyAtItsNextShowing)
{
    start();
    type("d");
    loadWithKey(largePath);
    ASSERT_TRUE(failures.empty()) << failures.front();
    // The view holds a copy of the sheet from when it was shown, so the desk's new sheet does not
    // reach it yet.
    EXPECT_TRUE(samePicture(builtinSheet(), desk.view().fontImage()));
    click(DeskButton::next);
    // A second view is taken through the same steps by hand, with the old sheet, to give the
    // picture that paging must produce.
    MonthView expected;
    expected.setFontImage(builtinSheet());
    expected.OnShow({2024, 3, 15});
    ASSERT_FALSE(expected.Next());
    EXPECT_TRUE(samePicture(expected.image(), desk.view().image())) << "paging keeps the old copy";

    // The first "d" closes the calendar and the second shows it again, which is when the new sheet
    // is taken over. The reference view, by now a month ahead, is likewise brought back by OnShow.
    type("d");
    type("d");
    EXPECT_TRUE(samePicture(expectedSheet(), desk.view().fontImage()));
    expected.setFontImage(expectedSheet());
    ASSERT_FALSE(expected.OnShow({2024, 3, 15}));
    EXPECT_TRUE(samePicture(expected.image(), desk.view().image()));
}

} // namespace
