// Keys: the one key path as the windows call it, the engine keys, Delete,
// the three command letters and the keys that are none.

#include <array>
#include <string>
#include <string_view>

#include "display/GlyphSheet.h"
#include "tests/desk/DeskTest.h"
#include "tests/support/DeskCases.h"
#include "tests/engine/KeyString.h"

namespace {

using picture::samePicture;

// The same keys in the key strings of the engine's tests, where 'D' is the
// Delete key and the letters are left out.
std::string engineNotation(std::string_view keys)
{
    // Delete has to be told apart before the lookup, since the engine's strings write it as 'D'.
    // With the keys "5+12\x7f3=" the result is "5+12D3=", while "12lCD" gives just "12": the
    // capital D typed there is a letter and must not turn into a Delete.
    std::string out;
    for (const char c : keys) {
        if (c == deleteKey[0])
            out += 'D';
        else if (engineKeyForCharacter(c))
            out += c;
    }
    return out;
}

// One line of typing and what the engine must hold after its last key: '=' as pendingOp once a sum
// is finished, the operator itself while the sum is still open, as after "5+".
struct EngineKeysRow {
    std::string_view keys;
    double calcValue;
    char pendingOp;
};

class DeskKeysTest : public DeskTest { };

TEST_F(DeskKeysTest, EngineKeysWorkTheCalculatorAndRedrawItsRow)
{
    // The values are compared exactly. In the row with Delete the 12 is dropped and 3 typed in its
    // place, so 5+3 gives 8; its string is split in two because "\x7f3" would be read as one
    // longer hex escape. Nine nines leave eight, so the ninth digit has no effect on the value.
    const std::array<EngineKeysRow, 10> rows{{
        {"12+30=", 42, '='},
        {"7*6\r", 42, '='},
        {"1.5+1=", 2.5, '='},
        {"9-12=", -3, '='},
        {"8/0=", 9999999999.0, '='},
        {"5+", 5, '+'},
        {"5+12\x7f"
         "3=",
         8, '='},
        {"12lCD", 12, '='},
        {"999999999", 99999999, '='},
        {"-4*", -4, '*'},
    }};
    for (const EngineKeysRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.keys << "\"");
        // A new desk for each row keeps a pending operator or a half-typed number from leaking
        // into the next one.
        start();
        // The strip starts with the calculator row hidden, and a hidden row asks for no repaint,
        // so it must be shown before the keys are typed for the repaint check below to hold.
        desk.command(MenuCommand::flipCalcRow, now);
        const DeskEffects last = type(row.keys);
        EXPECT_EQ(desk.engine().CalcValue(), row.calcValue);
        EXPECT_EQ(desk.engine().PendingOp(), row.pendingOp);
        EXPECT_EQ(last.screen.repaintRows, stripRow::calculator);
        // The expected picture comes from a key string given to engineAfter, not from the desk's
        // own engine, so a key the desk hands on wrongly shows up here as well.
        EXPECT_TRUE(samePicture(expectedCalcRow(engineAfter(engineNotation(row.keys)), builtinSheet(), 9),
                                calcRow(desk.image())));
        EXPECT_TRUE(failures.empty());
    }
}

TEST_F(DeskKeysTest, DeleteClearsOnlyTheNumberBeingTyped)
{
    // Only 45 is still being typed when Delete comes, so the value falls to 0 while the 6 and the
    // '*' stay ready for another second number.
    start();
    type("6*45");
    type(deleteKey);
    EXPECT_EQ(desk.engine().CalcValue(), 0);
    EXPECT_EQ(desk.engine().StoredValue(), 6);
    EXPECT_EQ(desk.engine().PendingOp(), '*');
    EXPECT_TRUE(samePicture(expectedCalcRow(engineAfter("6*45D"), builtinSheet(), 9), calcRow(desk.image())));
}

// Every key that goes down redraws the calculator row, even one that types
// nothing or is no command, with the sheet loaded last.
TEST_F(DeskKeysTest, EveryKeyDownRedrawsTheCalculatorRow)
{
    // The pattern shares no colour with the built-in sheet, so a row still drawn from the old
    // sheet cannot pass the comparison below.
    const Bitmap picture = patternPicture(sheet::width, sheet::height);
    for (const deskCases::NamedKey& row : deskCases::keysThatRedrawOnly) {
        SCOPED_TRACE(row.name);
        start();
        desk.command(MenuCommand::flipCalcRow, now);
        type("3.5");
        ASSERT_FALSE(desk.sheetLoaded("/sheet.bmp", picture).requests.failure);
        const DeskEffects effects = desk.pressKey(row.press, now);
        EXPECT_EQ(effects.screen.repaintRows, stripRow::calculator);
        EXPECT_TRUE(samePicture(expectedCalcRow(desk.engine(), picture, 9), calcRow(desk.image())));
    }
}

TEST_F(DeskKeysTest, AHiddenCalculatorRowIsDrawnButNotSentToTheScreen)
{
    start();
    // The sum is worked out while the row is hidden, so no repaint is asked for; once the button
    // shows the row, the image must already hold 84.
    EXPECT_EQ(type("42*2=").screen.repaintRows, 0u);
    const DeskEffects shown = click(DeskButton::calcRow);
    EXPECT_EQ(shown.screen.stripSize, (StripSize{54, 24}));
    EXPECT_TRUE(samePicture(expectedCalcRow(desk.engine(), builtinSheet(), 9), calcRow(desk.image())));
    EXPECT_EQ(desk.engine().CalcValue(), 84);
    EXPECT_EQ(type("1").screen.repaintRows, stripRow::calculator);
}

TEST_F(DeskKeysTest, LettersThatAreNoCommandsChangeNothing)
{
    for (const char letter : deskCases::lettersThatAreNoCommands) {
        SCOPED_TRACE(::testing::Message() << "key " << letter);
        start();
        type("25");
        // A single char has no terminating null, so the view is given its length of 1.
        const DeskEffects effects = type(std::string_view(&letter, 1));
        EXPECT_FALSE(effects.screen.stripSize);
        EXPECT_EQ(effects.screen.calendar, CalendarChange::none);
        EXPECT_EQ(desk.layout().clientHeight, 12);
        EXPECT_FALSE(desk.layout().calcRowChecked());
        EXPECT_EQ(desk.calendar().calDisp, 0);
        EXPECT_TRUE(sheets.starts.empty());
        // The value and the entry flag together tell that the letter neither altered 25 nor ended
        // its typing.
        EXPECT_EQ(desk.engine().CalcValue(), 25);
        EXPECT_FALSE(desk.engine().NewEntry());
    }
}

// Reading the time looks at the zone's file; a key that does not show the
// time must not wait for that on its way to the screen.
TEST_F(DeskKeysTest, OnlyTheCalendarKeyReadsTheTime)
{
    start();
    int reads = 0;
    const LocalTime june{{2031, 6, 2}, {8, 0, 0}};
    // pressKey is given a function here instead of a finished time, so the count shows whether the
    // desk asked for it. This is why the keys do not go through type(), which hands over now.
    const auto readTime = [&reads, june] {
        ++reads;
        return june;
    };
    for (const char c : std::string_view("12.5-3*4/2=c\x7f")) {
        const int code = c == deleteKey[0] ? keyCode::deleteKey : 0;
        desk.pressKey({.code = code, .text = {&c, 1}}, readTime);
    }
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(desk.pressKey({.code = 0, .text = "d"}, readTime).screen.calendar, CalendarChange::show);
    EXPECT_EQ(reads, 1);
    // June 2031 lies far from the March 2024 the desk was started with, so the month shown can
    // only come from the one reading.
    EXPECT_EQ(desk.view().ShownYear(), 2031);
    EXPECT_EQ(desk.view().ShownMonth(), 6);
}

TEST_F(DeskKeysTest, LetterCFlipsTheCalculatorRowAndItsCheckMark)
{
    start();
    // Nine cells of 6 pixels make 54, and each shown row adds 12 to the height.
    EXPECT_EQ(type("c").screen.stripSize, (StripSize{54, 24}));
    EXPECT_TRUE(desk.layout().calcRowChecked());
    EXPECT_EQ(type("c").screen.stripSize, (StripSize{54, 12}));
    EXPECT_FALSE(desk.layout().calcRowChecked());
}

TEST_F(DeskKeysTest, LetterDOpensTheCalendarAndClosesItAgain)
{
    start();
    EXPECT_EQ(type("d").screen.calendar, CalendarChange::show);
    EXPECT_TRUE(desk.calendar().onScreen);
    EXPECT_EQ(desk.calendar().calDisp, 1);
    EXPECT_TRUE(desk.calendar().checked());
    EXPECT_EQ(type("d").screen.calendar, CalendarChange::hide);
    EXPECT_FALSE(desk.calendar().onScreen);
    EXPECT_EQ(desk.calendar().calDisp, 0);
    EXPECT_FALSE(desk.calendar().checked());
}

TEST_F(DeskKeysTest, CapitalLAsksForASheetOnce)
{
    start();
    // No answer is queued, so the choice counts as cancelled: the request is recorded, but nothing
    // is loaded and no failure arises.
    type("L");
    EXPECT_EQ(sheets.starts.size(), 1u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeskKeysTest, CommandLettersAreNoEngineKeys)
{
    start();
    type("12");
    // All three commands really run: the row is shown, the calendar opens and a sheet is asked for
    // and cancelled. The 12 must come through untouched and still open for more digits.
    type("cdL");
    EXPECT_EQ(desk.engine().CalcValue(), 12);
    EXPECT_FALSE(desk.engine().NewEntry());
}

} // namespace
