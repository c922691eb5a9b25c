// Keys reach the desk from either window as FLTK gives them: the key code
// (FL_Delete is the Delete key), the character the key types and the
// modifiers held. What each key does is the desk's tests' part; here it is
// that the events of either window arrive, all of them and only once.

#include <FL/Fl.H>

#include <string>
#include <string_view>

#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/engine/KeyString.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/DeskCases.h"

namespace {

enum class Target { mainWindow, calendarWindow };

// The loops run over this list, while nameOf and window take whatever is not mainWindow for the
// calendar. A new target therefore has to be added in all three places, or its cases would run
// against the calendar under the calendar's name.
constexpr std::array targets{Target::mainWindow, Target::calendarWindow};

const char* nameOf(Target target)
{
    return target == Target::mainWindow ? "main window" : "calendar window";
}

// The calculator row as CalcDisplay draws it for this engine and sheet.
Bitmap expectedCalcRow(const CalcEngine& engine, const Bitmap& sheet, int cellCount)
{
    // CalcDisplay draws into a surface of full size, since the row lies at y 12 to 23 there. The
    // crop takes the same block as calcRow, so the two pictures can be compared pixel by pixel.
    Bitmap surface(surface::width, surface::height);
    CalcDisplay(surface, sheet, engine, cellCount);
    return crop(surface, 0, 12, surface::width, 12);
}

// Taken from the desk's image and not from the X window, so the row can be checked even in tests
// that leave the strip 12 pixels high.
Bitmap calcRow(const Desk& desk)
{
    return crop(desk.image(), 0, 12, surface::width, 12);
}

// The same keys in TypeKeys' notation, where 'D' is the Delete key.
std::string engineNotation(std::string_view keys)
{
    // Characters outside the calculator's set are dropped, so "12lCD" becomes "12", and a typed
    // capital D cannot be mistaken for the Delete key. "5+12", Delete, "3=" becomes "5+12D3=".
    std::string out;
    for (const char c : keys) {
        if (c == events::deleteChar)
            out += 'D';
        else if (std::string_view("0123456789.*+-/=\r").find(c) != std::string_view::npos)
            out += c;
    }
    return out;
}

class KeyRoutingTest : public WindowTest {
protected:
    Fl_Window& window(Target target)
    {
        if (target == Target::mainWindow)
            return strip();
        return cal();
    }
};

struct EngineKeysRow {
    std::string_view keys;
    double calcValue;
    char pendingOp;
};

TEST_F(KeyRoutingTest, EngineKeysFromEitherWindowWorkTheCalculatorAndRedrawItsRow)
{
    // The Delete row is split into two literals because a hex escape takes every hex digit after
    // it: written as one, the 3 would become part of the escape. There Delete drops the 12 and
    // keeps "5+", so 3 gives 8. Nine nines come out as eight, since the ninth digit is not taken.
    // In "12lCD" the letters are commands in their other case only and must leave 12 alone.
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
    for (const Target target : targets) {
        for (const EngineKeysRow& row : rows) {
            SCOPED_TRACE(::testing::Message() << nameOf(target) << ", keys \"" << row.keys << "\"");
            open();
            app().run(MenuCommand::flipCalcRow);
            if (target == Target::calendarWindow)
                app().run(MenuCommand::flipCalendar);
            events::type(window(target), row.keys);
            EXPECT_EQ(desk().engine().CalcValue(), row.calcValue);
            EXPECT_EQ(desk().engine().PendingOp(), row.pendingOp);
            // The reference engine gets the keys directly, without any window, so a key that is
            // lost or arrives twice on the way through FLTK shows up as a different row.
            const CalcEngine reference = engineAfter(engineNotation(row.keys));
            EXPECT_TRUE(samePicture(calcRow(desk()), expectedCalcRow(reference, builtinSheet(), 9)));
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(KeyRoutingTest, DeleteFromEitherWindowClearsOnlyTheNumberBeingTyped)
{
    for (const Target target : targets) {
        SCOPED_TRACE(nameOf(target));
        open();
        // The number is typed into the strip in both turns. In the calendar's turn Delete thus
        // acts on a number begun in the other window, which works only if both windows feed one
        // engine.
        events::type(strip(), "6*45");
        events::deleteKey(window(target));
        EXPECT_EQ(desk().engine().CalcValue(), 0);
        EXPECT_EQ(desk().engine().StoredValue(), 6);
        EXPECT_EQ(desk().engine().PendingOp(), '*');
        EXPECT_TRUE(samePicture(calcRow(desk()), expectedCalcRow(engineAfter("6*45D"), builtinSheet(), 9)));
    }
}

// Every key that goes down redraws the calculator row, even one that types
// nothing or is no command, with the sheet loaded last.
TEST_F(KeyRoutingTest, EveryKeyDownRedrawsTheCalculatorRow)
{
    // No pixel of this sheet has a colour of the built-in one, so a row drawn with the wrong sheet
    // cannot pass for the right one.
    const Bitmap picture = patternPicture(sheet::width, sheet::height);
    writeBmp(folder() + "/sheet.bmp", picture);
    for (const Target target : targets) {
        for (const deskCases::NamedKey& row : deskCases::keysThatRedrawOnly) {
            SCOPED_TRACE(::testing::Message() << nameOf(target) << ", key " << row.name);
            open();
            events::type(strip(), "3.5");
            // The answer has to be in place before "L" is typed, because that key opens the
            // chooser.
            chooserAnswers = {folder() + "/sheet.bmp"};
            events::type(strip(), "L");
            // Makes sure the loaded sheet is already in use; without that the check after the key
            // would say nothing about the key.
            ASSERT_TRUE(samePicture(calcRow(desk()), expectedCalcRow(desk().engine(), picture, 9)));
            events::keyDown(window(target), row.press);
            EXPECT_TRUE(samePicture(calcRow(desk()), expectedCalcRow(desk().engine(), picture, 9)));
        }
    }
}

TEST_F(KeyRoutingTest, LettersThatAreNoCommandsChangeNothing)
{
    for (const Target target : targets) {
        for (const char letter : deskCases::lettersThatAreNoCommands) {
            SCOPED_TRACE(::testing::Message() << nameOf(target) << ", key " << letter);
            open();
            events::type(strip(), "25");
            // A single char has no terminating zero, so the view is given its length of 1.
            events::type(window(target), std::string_view(&letter, 1));
            // 12 is the height of the strip without the calculator row; with it the strip is 24
            // high.
            EXPECT_EQ(desk().layout().clientHeight, 12);
            EXPECT_FALSE(desk().layout().calcRowChecked());
            EXPECT_EQ(desk().calendar().calDisp, 0);
            EXPECT_FALSE(cal().shown());
            EXPECT_TRUE(chooserStarts.empty());
            EXPECT_EQ(desk().engine().CalcValue(), 25);
            EXPECT_FALSE(desk().engine().NewEntry());
        }
    }
}

TEST_F(KeyRoutingTest, LetterCFromEitherWindowFlipsTheCalculatorRow)
{
    for (const Target target : targets) {
        SCOPED_TRACE(nameOf(target));
        open();
        events::type(window(target), "c");
        EXPECT_EQ(strip().h(), 24);
        EXPECT_TRUE(desk().layout().calcRowChecked());
        // The second "c" has to undo the first, so the height goes 12, 24, 12 and the check mark
        // follows. In the calendar's turn it is still the strip that changes.
        events::type(window(target), "c");
        EXPECT_EQ(strip().h(), 12);
        EXPECT_FALSE(desk().layout().calcRowChecked());
    }
}

// The two windows have different parts here, so there is no loop over the targets: the calendar
// must be opened from the strip before it can be closed by its own key. The window, calDisp and
// the check mark have to agree after each step.
TEST_F(KeyRoutingTest, LetterDOpensTheCalendarAndLetterDInTheCalendarClosesIt)
{
    open();
    events::type(strip(), "d");
    EXPECT_TRUE(cal().shown());
    EXPECT_EQ(desk().calendar().calDisp, 1);
    EXPECT_TRUE(desk().calendar().checked());
    events::type(cal(), "d");
    EXPECT_FALSE(cal().shown());
    EXPECT_EQ(desk().calendar().calDisp, 0);
    EXPECT_FALSE(desk().calendar().checked());
}

TEST_F(KeyRoutingTest, CapitalLFromEitherWindowOpensTheFileChooser)
{
    for (const Target target : targets) {
        SCOPED_TRACE(nameOf(target));
        open();
        events::type(window(target), "L");
        EXPECT_EQ(chooserStarts.size(), 1u);
        EXPECT_TRUE(errors.empty());
        // Emptied so that the next window's count starts from nothing and is again 1.
        chooserStarts.clear();
    }
}

} // namespace
