// The calculator runs on every key press of a program that stays open all
// day, so its everyday path must not touch the heap. This file counts every
// allocation the test program makes and checks the engine's steps add none.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "display/Surface.h"
#include "engine/FormatGeneral.h"
#include "engine/KeyInput.h"
#include "engine/Keypad.h"
#include "engine/NumberText.h"
#include "engine/Readout.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(NoAllocation, KeysFormattingAndDrawing)
{
    const Bitmap sheet(192, 26, colour::darkRed);
    Bitmap surface(surface::width, surface::height);
    CalcEngine engine;
    int length = 0;

    const long before = allocations;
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
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(length, 0);
}

TEST(NoAllocation, BackspaceEscapeCopyAndAcceptedPaste)
{
    Keypad keypad;
    int length = 0;

    const long before = allocations;
    for (const char c : std::string_view("12.345"))
        EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = 0, .text = {&c, 1}}).key, 13));
    EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = keyCode::backspace, .text = {}}).key, 13));
    length += copyText(keypad.engine()).length;
    EXPECT_FALSE(keypad.paste(" -1,5E-3\n", 13));
    EXPECT_FALSE(pressEngineKey(keypad, EngineKey::backspace, 13));
    EXPECT_FALSE(pressEngineKey(keypad, meaningOfKey({.code = keyCode::escape, .text = {}}).key, 13));
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(length, 0);
}

} // namespace
