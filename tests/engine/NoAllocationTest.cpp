// The calculator runs on every key press of a program that stays open all
// day, so its everyday path must not touch the heap. The test program counts
// every allocation (tests/support/AllocationCount) and checks the engine's
// steps add none.

#include <gtest/gtest.h>

#include "display/Surface.h"
#include "engine/FormatGeneral.h"
#include "engine/KeyInput.h"
#include "engine/Keypad.h"
#include "engine/NumberText.h"
#include "engine/Readout.h"
#include "tests/support/AllocationCount.h"

namespace {

TEST(NoAllocation, KeysFormattingAndDrawing)
{
    const Bitmap sheet(192, 26, colour::darkRed);
    Bitmap surface(surface::width, surface::height);
    CalcEngine engine;
    int length = 0;

    const long before = allocationCount();
    engine.ResetEngine();
    for (const int d : {9, 9, 9, 9, 9, 9, 9, 9})
        EXPECT_FALSE(engine.EnterDigit(d, 9));
    EXPECT_FALSE(engine.EnterOperator('*'));
    engine.EnterDigit(9, 9);
    EXPECT_FALSE(engine.EnterOperator('='));
    CalcDisplay(surface, sheet, engine, 9); // an exponent letter
    engine.EnterPoint();
    engine.EnterDigit(0, 9);
    CalcDisplay(surface, sheet, engine, 2147483647);
    engine.ClearEntry();
    // 2.5 and 8.02...E-26 take the exact second conversion.
    for (const double x : {2.5, 8.0273419353957056e-26, 1.0 / 3, 1e300})
        length += FormatGeneral(x, 14).length;
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_GT(length, 0);
}

TEST(NoAllocation, BackspaceEscapeCopyAndAcceptedPaste)
{
    Keypad keypad;
    int length = 0;

    const long before = allocationCount();
    for (const char c : std::string_view("12.345"))
        EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = 0, .text = {&c, 1}}).key, 13));
    EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = keyCode::backspace, .text = {}}).key, 13));
    length += copyText(keypad.engine()).length;
    EXPECT_FALSE(keypad.paste(" -1,5E-3\n", 13));
    EXPECT_FALSE(pressEngineKey(keypad, EngineKey::backspace, 13));
    EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = keyCode::escape, .text = {}}).key, 13));
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_GT(length, 0);
}

} // namespace
