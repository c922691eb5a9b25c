// Backspace, Escape, the comma, copy, paste and modifier chords through the
// desk's one key path, as the windows describe their key events: what each
// does to the calculator and its row, and what it asks of the windows.

#include <array>
#include <string>
#include <string_view>

#include "display/GlyphSheet.h"
#include "tests/desk/DeskTest.h"
#include "tests/support/DeskCases.h"
#include "tests/engine/EngineState.h"
#include "tests/engine/KeyString.h"

namespace {

using picture::samePicture;

// Each test sends key events to the desk and compares the outcome with a fresh keypad that was fed
// a plain sequence of keys, so an expectation is itself written as keys: "123" and a backspace
// must equal "12". The comparison covers the engine's state and the picture of the calculator row.
// Copy and paste touch no clipboard here. Copy hands out a text in the effects, while paste first
// asks for the clipboard and gets its text in a second call.
constexpr KeyInput backspace{.code = keyCode::backspace, .text = "\b"};
constexpr KeyInput escape{.code = keyCode::escape, .text = "\x1b"};
// With Ctrl held the text is a control character, the low five bits of the letter: 0x63 for c
// becomes 0x03, and 0x76 for v becomes 0x16. The code still names the letter.
constexpr KeyInput ctrlC{.code = 'c', .text = "\x03", .control = true};
// Insert types no character, so it can be told only by its code and the modifier: Ctrl copies and
// Shift pastes.
constexpr KeyInput ctrlInsert{.code = keyCode::insert, .text = {}, .control = true};
constexpr KeyInput ctrlV{.code = 'v', .text = "\x16", .control = true};
constexpr KeyInput shiftInsert{.code = keyCode::insert, .text = {}, .shift = true};

class DeskEditKeysTest : public DeskTest {
protected:
    DeskEffects press(const KeyInput& key) { return note(desk.pressKey(key, now)); }

    // The calculator and its row are exactly as after typing keys, in the
    // engine tests' notation.
    ::testing::AssertionResult showsKeys(std::string_view keys)
    {
        // The reference keypad gets the desk's own cell count, so that both sides are compared at
        // the same width.
        const Keypad typed = keypadAfter(keys, desk.layout().cellCount);
        // The failed result is passed on as it is, which keeps its own account of what differs.
        if (auto same = sameEngine(desk.engine(), typed.engine()); !same)
            return same;
        // The expected row is drawn with the built-in sheet, so this helper fits only tests that
        // load no other. It is also used while the row is hidden, so the surface must hold the
        // current row even then.
        if (!samePicture(expectedCalcRow(typed.engine(), builtinSheet(), desk.layout().cellCount), calcRow(desk.image())))
            return ::testing::AssertionFailure() << "the calculator row is not the one of \"" << keys << "\"";
        return ::testing::AssertionSuccess();
    }
};

struct EditRow {
    std::string_view before;
    KeyInput key;
    std::string_view sameAs;
};

TEST_F(DeskEditKeysTest, BackspaceEscapeAndTheCommaWorkTheCalculatorAndRedrawItsRow)
{
    // Backspace shortens a number being typed, but after an operator or "=" it changes nothing.
    // Escape clears the pending "6*" along with the number, and held modifiers don't stop it. The
    // comma and both keypad separators enter a decimal point.
    const std::array<EditRow, 9> rows{{
        {"123", backspace, "12"},
        {"12.34", backspace, "12.3"},
        {"5+", backspace, "5+"},
        {"2+3=", backspace, "2+3="},
        {"6*45", escape, ""},
        {"6*45", {.code = keyCode::escape, .text = {}, .shift = true, .control = true}, ""},
        {"1", {.code = ',', .text = ","}, "1."},
        {"1", {.code = keyCode::keypadSeparator, .text = ","}, "1."},
        {"1", {.code = keyCode::keypadDecimal, .text = "."}, "1."},
    }};
    for (const EditRow& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "keys \"" << row.before << "\", then key code 0x" << std::hex << row.key.code);
        start();
        // The row must be shown, because a hidden row is not asked to be repainted.
        desk.command(MenuCommand::flipCalcRow, now);
        type(row.before);
        const DeskEffects effects = press(row.key);
        // Repainting is asked for even when the key changed nothing, as with a backspace after
        // "5+".
        EXPECT_EQ(effects.screen.repaintRows, stripRow::calculator);
        EXPECT_FALSE(effects.requests.copyText);
        EXPECT_FALSE(effects.requests.paste);
        EXPECT_TRUE(showsKeys(row.sameAs));
    }
    EXPECT_TRUE(failures.empty());
}

struct CopyRow {
    std::string_view keys;
    std::string_view text;
};

TEST_F(DeskEditKeysTest, CopyGivesTheNumberOnShowForTheSelectionsWhetherOrNotTheRowIsShown)
{
    // The copied text is what the row shows: a division by zero gives its row of nines and no
    // failure, typed trailing zeros are kept, and an untouched calculator gives "0".
    const std::array<CopyRow, 4> rows{{
        {"5-42.5=", "-37.5"},
        {"8/0=", "9999999999"},
        {"12.00", "12.00"},
        {"", "0"},
    }};
    for (const bool rowShown : {false, true}) {
        for (const KeyInput& key : {ctrlC, ctrlInsert}) {
            for (const CopyRow& row : rows) {
                SCOPED_TRACE(::testing::Message() << "keys \"" << row.keys << "\", row shown " << rowShown
                                                  << ", key code 0x" << std::hex << key.code);
                start();
                if (rowShown)
                    desk.command(MenuCommand::flipCalcRow, now);
                type(row.keys);
                const DeskEffects effects = press(key);
                // This must stop the test when no text came, because the next line reads through
                // the optional.
                ASSERT_TRUE(effects.requests.copyText);
                EXPECT_EQ(*effects.requests.copyText, row.text);
                EXPECT_FALSE(effects.requests.paste);
                EXPECT_EQ(effects.screen.repaintRows, rowShown ? stripRow::calculator : 0u);
                EXPECT_TRUE(showsKeys(row.keys)) << "copying changes nothing";
            }
        }
    }
    EXPECT_TRUE(failures.empty());
}

// Pasting takes two steps. The key only sets a request, and the calculator changes when the
// clipboard's text is handed to paste().
TEST_F(DeskEditKeysTest, PasteAsksForTheClipboardAndEntersItsNumberAsTyped)
{
    for (const KeyInput& key : {ctrlV, shiftInsert}) {
        SCOPED_TRACE(::testing::Message() << "key code 0x" << std::hex << key.code);
        start();
        desk.command(MenuCommand::flipCalcRow, now);
        type("6*");
        const DeskEffects asked = press(key);
        EXPECT_TRUE(asked.requests.paste);
        EXPECT_FALSE(asked.requests.copyText);
        EXPECT_TRUE(showsKeys("6*")) << "the request changes nothing";

        // The blank and the line end around the number are dropped and the comma counts as the
        // decimal point, so -12.5 is entered after the pending "6*".
        const DeskEffects pasted = note(desk.paste(" -12,5\n"));
        EXPECT_EQ(pasted.screen.repaintRows, stripRow::calculator);
        EXPECT_TRUE(showsKeys("6*-12.5"));
        // A pasted number stays open for editing like a typed one: the backspace takes off the 5
        // and leaves "-12.".
        press(backspace);
        EXPECT_TRUE(showsKeys("6*-12."));
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(DeskEditKeysTest, PastedTextThatIsNoNumberIsReportedAndChangesNothing)
{
    start();
    desk.command(MenuCommand::flipCalcRow, now);
    type("6*7");
    const Bitmap before = desk.image();
    const DeskEffects refused = note(desk.paste(deskCases::refusedPaste.text));
    // The whole list is compared, so a second report would fail the test as well.
    EXPECT_EQ(failures, std::vector<std::string>{std::string(deskCases::refusedPaste.report)});
    EXPECT_EQ(refused.screen.repaintRows, 0u);
    EXPECT_TRUE(showsKeys("6*7"));
    // The whole surface is compared here, not just the calculator row.
    EXPECT_TRUE(samePicture(before, desk.image()));
}

TEST_F(DeskEditKeysTest, CommandLettersWithCtrlAltOrSuperDoNothing)
{
    for (const deskCases::NamedKey& row : deskCases::commandChords) {
        const KeyInput& chord = row.press;
        SCOPED_TRACE(row.name);
        start();
        // A number is on show first, so a chord that got through as an edit or a digit would
        // change it.
        type("25");
        const DeskEffects effects = press(chord);
        EXPECT_FALSE(effects.screen.stripSize);
        EXPECT_EQ(effects.screen.calendar, CalendarChange::none);
        EXPECT_FALSE(effects.requests.copyText);
        EXPECT_FALSE(effects.requests.paste);
        // A height of 12 means that no chord opened the calculator row.
        EXPECT_EQ(desk.layout().clientHeight, 12);
        EXPECT_EQ(desk.calendar().calDisp, 0);
        EXPECT_TRUE(sheets.starts.empty());
        EXPECT_TRUE(showsKeys("25"));
    }
}

TEST_F(DeskEditKeysTest, ShiftedDigitsAndOperatorsStillWork)
{
    start();
    for (const char c : std::string_view("7*6=")) {
        // The key's text is a view of this buffer, which has to live until press() returns. The
        // view's length of 1 leaves out the closing zero.
        const char typed[] = {c, '\0'};
        press({.code = c, .text = {typed, 1}, .shift = true});
    }
    EXPECT_TRUE(showsKeys("7*6="));
}

} // namespace
