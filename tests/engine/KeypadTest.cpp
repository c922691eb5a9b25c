// Backspace, Escape and paste on the keypad: each leaves the engine exactly
// as typing some other keys would, bit for bit, which is what the readout
// then shows.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/Keypad.h"
#include "tests/engine/EngineState.h"
#include "tests/engine/KeyString.h"

namespace {

// Both key strings are typed from a fresh keypad at the same width, and the two engines must come
// out equal. A row that leaves out the width gets 9 cells.
struct SameAsRow {
    std::string_view keys;
    std::string_view sameAs;
    int cells = 9;
};

TEST(Backspace, LeavesTheEngineAsTypingTheRemainingKeysWould)
{
    // The point counts as a key of its own, so "12.BB" first loses the point and then the 2. The
    // sign is not taken back: "-5BB" stops at "-". Taking back the only digit after an operator
    // must return to the state just after that operator, so "5+3B=" acts as "5+=" and not as
    // "5+0=".
    constexpr std::array<SameAsRow, 22> rows{{
        {"123B", "12"},
        {"12.34B", "12.3"},
        {"1.05B", "1.0"},
        {"1.000B", "1.00"},
        {"12.B", "12"},
        {"12.BB", "1"},
        {"123B4", "124"},
        {"1.2B5", "1.5"},
        {"7B", ""},
        {"7BB", ""},
        {"-5B", "-"},
        {"-5BB", "-"},
        {"-.5B", "-."},
        {"5+3B", "5+"},
        {"5+3B=", "5+="},
        {"5+-3B4=", "5+-4="},
        {"2+3=4B", "2+3="},
        {"12D3B", "12D"},
        // The ninth digit was never taken, so the eighth goes.
        {"123456789B", "1234567"},
        {"123456789B", "12345678", 11},
        {"-0B", "-"},
        {"0.1B2", "0.2"},
    }};
    for (const SameAsRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.keys << "\" at " << row.cells << " cells");
        // The width must be the same on both sides because it decides which digits are taken: nine
        // cells take eight digits of "123456789", eleven take all nine.
        EXPECT_TRUE(sameEngine(keypadAfter(row.keys, row.cells).engine(), keypadAfter(row.sameAs, row.cells).engine()));
    }
}

TEST(Backspace, DoesNothingAtTheStartOfANumberOrAfterAnOperator)
{
    // In each of these states there is no typed digit or point to take back: nothing typed, an
    // operator, a result or a sign came last, or Delete or Escape has just cleared the number.
    constexpr std::array<std::string_view, 8> before{"", "5+", "2+3=", "-", "5+-", "12D", "6*7D", "9X"};
    for (const std::string_view keys : before) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << keys << "\"");
        const Keypad typed = keypadAfter(keys);
        // The key goes to a copy, so that typed still holds the state from before it for the
        // comparison.
        Keypad backspaced = typed;
        // An Outcome without a failure converts to false, so this also demands that a Backspace
        // with nothing to do is not reported as an error.
        EXPECT_FALSE(pressEngineKey(backspaced, EngineKey::backspace, 9));
        EXPECT_TRUE(sameEngine(backspaced.engine(), typed.engine()));
    }
}

TEST(Backspace, TakesBackEveryDigitOfTheLongestEntryAWideDisplayTakes)
{
    // 300 integer digits, the point and 300 fraction digits at a width that
    // refuses none of them: every Backspace replays the rest exactly.
    constexpr int wideCells = 2000;
    const std::string digits = std::string(300, '7') + "." + std::string(300, '3');
    Keypad keypad = keypadAfter(digits, wideCells);
    // The count is compared before it is lowered, so the body sees 600 down to 0 for the 601 keys.
    // A plain kept >= 0 would never end, as the type is unsigned.
    for (std::size_t kept = digits.size(); kept-- > 0;) {
        // The assertions in this loop stop the test at the first difference, since every later
        // step builds on the same keypad and would most likely fail as well.
        ASSERT_FALSE(pressEngineKey(keypad, EngineKey::backspace, wideCells));
        ASSERT_TRUE(
            sameEngine(keypad.engine(), keypadAfter(std::string_view(digits).substr(0, kept), wideCells).engine()))
            << "after taking back to " << kept << " keys";
    }
}

TEST(Escape, ClearsTheNumberTheStoredValueAndThePendingOperator)
{
    // The rows go on typing after Escape to show what might be left behind: if the 5 and the plus
    // survived in "5+3X2=", the result would be 7 instead of 2. "-X5" does the same for a sign,
    // and "12.3XB" for the keys that Backspace works on.
    constexpr std::array<SameAsRow, 6> rows{{
        {"5+3X", ""},
        {"5+3X2=", "2="},
        {"2+3=X", ""},
        {"-X5", "5"},
        {"7*X=", ""},
        {"12.3XB", ""},
    }};
    for (const SameAsRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.keys << "\"");
        EXPECT_TRUE(sameEngine(keypadAfter(row.keys).engine(), keypadAfter(row.sameAs).engine()));
    }
}

struct PasteRow {
    std::string_view before;
    std::string_view text;
    // The keys that give the same engine from the start.
    std::string_view sameAs;
    int cells = 9;
};

TEST(Paste, EntersTheNumberAsIfTypedInPlaceOfTheNumberBeingTyped)
{
    // Only the number being typed gives way to the pasted one: in "5+3" the 3 is replaced and "5+"
    // stays, so pasting "-2" gives "5+-2". An exponent is written out as plain digits, 1.5E3 as
    // 1500 and 2.5e-3 as .0025. Surplus fraction digits are dropped: nine cells hold eight digits,
    // so 1.23456789 ends at 1.2345678.
    constexpr std::array<PasteRow, 23> rows{{
        {"", "37.5", "37.5"},
        {"", "  -3\n", "-3"},
        {"", "\t1,5 ", "1.5"},
        {"", "-0", "-0"},
        {"", ".5", ".5"},
        {"", "5.", "5."},
        {"", "007", "7"},
        {"5+", "2", "5+2"},
        {"5+3", "-2", "5+-2"},
        {"12", "7", "7"},
        {"2+3=", "4", "2+3=4"},
        {"6*", "-1.25", "6*-1.25"},
        // Fraction digits are cut at the width, as at the keyboard.
        {"", "1.23456789", "1.2345678"},
        {"", "0.000000001234", ".000000001234"},
        {"", "123456789012", "123456789012", 13},
        // An exponent moves the point.
        {"", "1.5E3", "1500"},
        {"", "2.5e-3", ".0025"},
        {"", "-4E+2", "-400"},
        {"", "1E-10", ".0000000001"},
        {"", "1.2345678E-5", ".000012345678", 13},
        {"", "0.05E2", "5"},
        {"", "0E5", "0"},
        {"", "-0.0e3", "-0"},
    }};
    for (const PasteRow& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "keys \"" << row.before << "\", pasted \"" << row.text << "\" at " << row.cells << " cells");
        Keypad keypad = keypadAfter(row.before, row.cells);
        const Outcome failure = keypad.paste(row.text, row.cells);
        // The text is read only when the expectation fails, that is when there is a failure to
        // read it from.
        EXPECT_FALSE(failure) << failure->text;
        EXPECT_TRUE(sameEngine(keypad.engine(), keypadAfter(row.sameAs, row.cells).engine()));
    }
}

TEST(Paste, APastedNumberIsAnEntryThatBackspaceWorksOn)
{
    // Backspace takes only the 5 and leaves the point, so the paste must have left behind a number
    // that can be shortened character by character, not just a value.
    Keypad keypad = keypadAfter("5+");
    ASSERT_FALSE(keypad.paste("12.5", 9));
    ASSERT_FALSE(pressEngineKey(keypad, EngineKey::backspace, 9));
    EXPECT_TRUE(sameEngine(keypad.engine(), keypadAfter("5+12.").engine()));
}

struct RefusalRow {
    std::string_view before;
    std::string_view text;
    std::string_view report;
    int cells = 9;
};

TEST(Paste, RefusesAnythingButANumberAndChangesNothing)
{
    // The rows hold views, so this string must live as long as they do. It is built at run time,
    // which is why the table is const and not constexpr.
    const std::string longNumber(300, '1');
    // The reports quote the text with control characters shown as "?" and long text cut short. A
    // well-formed number can still be refused: 1E400 is beyond a double, and 1E8 written out has
    // nine digits where nine cells take eight. 1.2345678E-5 is refused rather than cut, though it
    // is accepted at 13 cells.
    const std::array<RefusalRow, 22> rows{{
        {"12", "abc", "\"abc\" is not a number"},
        {"12", "", "\"\" is not a number"},
        {"12", " \n", "\" ?\" is not a number"},
        {"12", "1.2.3", "\"1.2.3\" is not a number"},
        {"12", "1,5.0", "\"1,5.0\" is not a number"},
        {"12", "1 000", "\"1 000\" is not a number"},
        {"12", "+5", "\"+5\" is not a number"},
        {"12", "--5", "\"--5\" is not a number"},
        {"12", "-", "\"-\" is not a number"},
        {"12", ".", "\".\" is not a number"},
        {"12", "1e", "\"1e\" is not a number"},
        {"12", "e5", "\"e5\" is not a number"},
        {"12", "0x10", "\"0x10\" is not a number"},
        {"12", "12\t34", "\"12?34\" is not a number"},
        {"12", "5+3", "\"5+3\" is not a number"},
        {"12", longNumber, "\"111111111111111111111111...\" is not a number"},
        {"12", "1E400", "\"1E400\" is out of range"},
        {"12", "1E8", "too many digits to paste"},
        {"12", "123456789", "too many digits to paste"},
        {"12", "-123456789.5", "too many digits to paste"},
        {"12", "1.2345678E-5", "too many digits to paste"},
        // After Delete in the middle of a number a "-" would subtract.
        {"5+3D", "-2", "a negative number needs an operator before it"},
    }};
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.before << "\", pasted \"" << row.text << "\"");
        const Keypad typed = keypadAfter(row.before, row.cells);
        Keypad keypad = typed;
        const Outcome failure = keypad.paste(row.text, row.cells);
        // This has to be an assertion that ends the test, because the next line reads the report
        // out of the failure.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->text, row.report);
        EXPECT_TRUE(sameEngine(keypad.engine(), typed.engine()));
        // The entry is still there for Backspace.
        ASSERT_FALSE(pressEngineKey(keypad, EngineKey::backspace, row.cells));
        // Equal engines do not prove that the keypad kept its own record of the entry, so one more
        // key is tried: after "12" and a refused paste, Backspace must give "1".
        EXPECT_TRUE(sameEngine(keypad.engine(), keypadAfter(std::string(row.before) + "B", row.cells).engine()));
    }
}

} // namespace
