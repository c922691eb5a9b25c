// The number copied for other programs: the readout's whole text with its
// sign, whatever the width of the display.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/NumberText.h"
#include "tests/engine/EngineState.h"
#include "tests/engine/KeyString.h"

namespace {

struct CopyRow {
    std::string_view keys;
    std::string_view text;
};

TEST(CopyText, IsTheReadoutTextWithItsSignAndAPoint)
{
    // The value -0 is copied without its sign, and so is "-.00". A point with nothing behind it is
    // dropped, while zeros typed last are kept: "12.00" stays, but "1.50" becomes "1.5".
    constexpr std::array<CopyRow, 16> rows{{
        {"", "0"},
        {"37.5", "37.5"},
        {"5-8=", "-3"},
        {"1.2345678/100000=", "1.2345678E-5"},
        {"5/0=", "9999999999"},
        {"5/-0=", "9999999999"},
        {"1/3=", "0.33333333333333"},
        {"99999999*99999999=", "9.9999998E15"},
        {"99999999*2=+.5=", "199999998.5"},
        {"12.", "12"},
        {"12.00", "12.00"},
        {"-.00", "0.00"},
        {"1.50", "1.5"},
        {"-0", "0"},
        {"-.5", "-0.5"},
        {".00001", "1E-5"},
    }};
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.keys << "\"");
        EXPECT_EQ(copyText(engineAfter(row.keys)).view(), row.text);
    }
}

TEST(CopyText, PastedBackGivesTheSameValue)
{
    constexpr std::array<std::string_view, 7> keys{"37.5", "5-8=", "1.05", "5/0=", ".00001", "-0.125", "12345678"};
    for (const std::string_view typed : keys) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << typed << "\"");
        // Typing and pasting both use 13 cells, because 5/0= copies as ten digits, which a paste
        // at nine cells would refuse.
        const CalcEngine original = engineAfter(typed, 13);
        Keypad keypad;
        const NumberText text = copyText(original);
        const Outcome failure = keypad.paste(text.view(), 13);
        ASSERT_FALSE(failure) << failure->text;
        // Only the values are compared: the original may hold a result, as after "5-8=", while the
        // pasted number is an entry.
        EXPECT_EQ(keypad.engine().CalcValue(), original.CalcValue()) << "text " << text.view();
    }
}

TEST(CopyText, HoldsEveryZeroTypedAfterThePoint)
{
    // The zeros stop counting once their weight has fallen to zero.
    const std::string keys = "1." + std::string(400, '0');
    // The width of 2000 keeps the display from refusing any of the 400 zeros.
    const NumberText text = copyText(engineAfter(keys, 2000));
    ASSERT_GT(text.length, 300);
    EXPECT_EQ(text.view().substr(0, 4), "1.00");
    // The search starts behind "1.", so finding nothing means that only zeros follow.
    EXPECT_EQ(text.view().find_first_not_of('0', 2), std::string_view::npos);
}

} // namespace
