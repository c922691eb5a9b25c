#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/CalcEngine.h"
#include "tests/engine/KeyString.h"

namespace {

struct KeysCase {
    const char* keys;
    int cellCount;
    double value;
};

// clang-format off
constexpr KeysCase keyCases[] = {
    {"7+2=", 9, 9},
    {"2+3*4=", 9, 20},                 // strictly left to right
    {"5+=", 9, 5},                     // "=" with no new number applies nothing
    {"2+3==", 9, 5},
    {"5+*3=", 9, 15},                  // a later operator replaces an earlier one
    {"-5+3=", 9, -2},
    {"5+-3=", 9, 2},
    {"5--3=", 9, 8},
    {"5+--3=", 9, 2},                  // a second sign changes nothing
    {"5+-*3=", 9, 15},                 // another operator drops the sign
    {"5+-", 9, 5},                     // the sign waits for the first digit
    {".5", 9, 0.5},
    {"-.5", 9, -0.5},
    {"1..5", 9, 1.5},
    {"2+3=4+1=", 9, 5},                // a digit after "=" starts a new number
    {"2+3=*2=", 9, 10},                // an operator after "=" goes on from the result
    {"2+3\r", 9, 5},
    {"5/0=", 9, 9999999999},
    {"0/0=", 9, 9999999999},
    {"5/-0=", 9, 9999999999},
    {"5/0=+1=", 9, 10000000000},       // the calculation goes on from the nines
    {"123456789", 9, 12345678},        // eight digits for nine cells
    {"-123456789", 9, -12345678},      // the sign does not count
    {"1234567.89", 9, 1234567.8},      // the point does not count
    {"123456789012", 11, 1234567890},
    {"12345678901234", 13, 123456789012},
    {"1.000000056", 9, 1.00000005},    // zeros after the point escape the limit
    {"1.00000000005", 9, 1.00000000005},
    {"12345678.56", 9, 12345678.5},    // at the limit a point and one digit still go in
    {"-07", 9, -7},
    {"1.105", 9, 1.105},               // a typed zero still moves the next digit right
    {"5+3D4=", 9, 9},                  // Delete keeps the pending operation
    {"5+3D=", 9, 5},
    {"5+D=", 9, 0},                    // Delete right after an operator zeroes the left operand
    {"5+D*2=", 9, 0},
    {"-D5", 9, 5},                     // Delete cancels a sign
    {"12.5D7", 9, 7},                  // Delete ends the fraction too
};
// clang-format on

TEST(CalcEngineKeys, GiveTheValueOfTheCalculation)
{
    for (const KeysCase& c : keyCases) {
        const CalcEngine engine = engineAfter(c.keys, c.cellCount);
        EXPECT_DOUBLE_EQ(engine.CalcValue(), c.value) << "keys \"" << c.keys << "\", " << c.cellCount << " cells";
    }
}

// The five values, compared exactly, a negative zero apart from a positive one.
struct State {
    double calcValue;
    double storedValue;
    double entryStep;
    char pendingOp;
    bool newEntry;
};

State stateOf(const CalcEngine& e)
{
    return {e.CalcValue(), e.StoredValue(), e.EntryStep(), e.PendingOp(), e.NewEntry()};
}

bool sameBits(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

std::string describe(const State& s)
{
    return "CalcValue " + std::to_string(s.calcValue) + (std::signbit(s.calcValue) ? " (negative)" : "")
           + ", StoredValue " + std::to_string(s.storedValue) + ", EntryStep " + std::to_string(s.entryStep)
           + ", PendingOp '" + (s.pendingOp == '\r' ? std::string("\\r") : std::string(1, s.pendingOp)) + "', NewEntry "
           + (s.newEntry ? "set" : "clear");
}

void expectState(const State& actual, const State& expected, const std::string& context)
{
    const bool same = sameBits(actual.calcValue, expected.calcValue)
                      && sameBits(actual.storedValue, expected.storedValue)
                      && sameBits(actual.entryStep, expected.entryStep) && actual.pendingOp == expected.pendingOp
                      && actual.newEntry == expected.newEntry;
    EXPECT_TRUE(same) << context << "\n  actual:   " << describe(actual) << "\n  expected: " << describe(expected);
}

struct StateCase {
    const char* keys;
    State state;
};

const StateCase stateCases[] = {
    {"", {0, 0, 1, '=', true}},
    {"-", {0, 0, -1, '=', true}},
    {"5+-", {5, 5, -1, '+', true}},
    {"5+--", {5, 5, -1, '+', true}},
    {".", {0, 0, 0.1, '=', false}},
    {"-.", {0, 0, -0.1, '=', false}},
    {"1.2", {1.2, 0, 0.1 * 0.1, '=', false}},
    {"-0", {-0.0, 0, -1, '=', false}},
    {"2+3\r", {5, 5, 1, '=', true}}, // a carriage return is stored as "="
    {"5+3D", {0, 5, 1, '+', false}},
    {"5+D", {0, 5, 1, '+', true}},
    {"7+2=3", {3, 9, 1, '=', false}},
};

TEST(CalcEngineKeys, LeaveTheFiveValues)
{
    for (const StateCase& c : stateCases)
        expectState(stateOf(engineAfter(c.keys)), c.state, std::string("keys \"") + c.keys + "\"");
}

TEST(CalcEngineKeys, ResetEngineRestoresTheStart)
{
    CalcEngine engine = engineAfter("5*-3.25");
    engine.ResetEngine();
    expectState(stateOf(engine), {0, 0, 1, '=', true}, "after ResetEngine");
}

// After "-", "0" the value is a negative zero; it has no width of its own for
// the sign and the next digit gives -7.
TEST(CalcEngineKeys, NegativeZeroCountsAsZero)
{
    const CalcEngine engine = engineAfter("-0");
    EXPECT_TRUE(std::signbit(engine.CalcValue()));
    EXPECT_EQ(engine.NumWidth(engine.CalcValue()), 1);
}

struct WidthCase {
    const char* keys;
    int width;
};

constexpr WidthCase widthCases[] = {
    {"1", 1},
    {"1.", 0}, // the text "1", less one for the point
    {"1.000", 0},
    {"12.5", 3},
    {"-1234567", 7},
    {"-12.5", 3},
    {"1.00000005", 9},
    {"5/0=", 10},
    {"99999999*99999999=", 12}, // "9.9999998E15" at 13 digits
};

TEST(CalcEngineNumWidth, CountsTheDigitsOfTheValue)
{
    for (const WidthCase& c : widthCases) {
        const CalcEngine engine = engineAfter(c.keys);
        EXPECT_EQ(engine.NumWidth(engine.CalcValue()), c.width) << "keys \"" << c.keys << "\"";
    }
}

// Wide enough that the digit limit never stops typing; a hand-edited
// settings file can ask for it.
constexpr int wideCells = INT_MAX;

std::string nines(int count)
{
    return std::string(static_cast<std::size_t>(count), '9');
}

struct OverflowCase {
    std::string before; // keys typed first, all accepted
    char key;           // the key whose result is beyond the double range
};

TEST(CalcEngineOverflow, LeavesTheStateAsItWasAndSaysSo)
{
    // 308 nines is about 1E308, just below the largest double.
    const OverflowCase cases[] = {
        {nines(308) + "*2", '='},  {nines(308) + "+" + nines(308), '='},  {"-" + nines(308) + "-" + nines(308), '+'},
        {nines(308) + "/.1", '='}, {nines(308) + "*" + nines(308), '\r'},
    };
    for (const OverflowCase& c : cases) {
        CalcEngine engine = engineAfter(c.before, wideCells);
        const State before = stateOf(engine);
        const Outcome outcome = engine.EnterOperator(c.key);
        ASSERT_TRUE(outcome) << "no failure for key '" << c.key << "' after " << c.before.substr(0, 12) << "...";
        EXPECT_EQ(outcome->text, "floating point overflow");
        expectState(stateOf(engine), before, "after the overflowing key");
    }
}

TEST(CalcEngineOverflow, TheCalculationGoesOnAfterwards)
{
    CalcEngine engine = engineAfter(nines(308) + "*2", wideCells);
    EXPECT_TRUE(engine.EnterOperator('='));
    // The right operand is still there, so a new number replaces it and "="
    // applies the multiplication that is still pending.
    const CalcEngine expected = engineAfter(nines(308) + "*2", wideCells);
    EXPECT_FALSE(typeKeys(engine, "D1=", wideCells));
    EXPECT_EQ(engine.CalcValue(), expected.StoredValue());
}

// Only a very wide display lets an integer grow this far: the digit that
// would pass the double range is refused like an overflowing operator.
TEST(CalcEngineOverflow, ADigitBeyondTheRangeIsRefused)
{
    CalcEngine engine = engineAfter(nines(308), wideCells);
    const State before = stateOf(engine);
    const Outcome outcome = engine.EnterDigit(9, wideCells);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->text, "floating point overflow");
    expectState(stateOf(engine), before, "after the refused digit");
}

TEST(CalcEngineKeys, OddWidthsNeitherCrashNorGrowTheNumber)
{
    for (const int cells : {INT_MIN, -1, 0, 1, 2}) {
        const CalcEngine engine = engineAfter("1234", cells);
        EXPECT_EQ(engine.CalcValue(), 1) << cells << " cells";
    }
    EXPECT_GT(engineAfter("123456789012345678", wideCells).CalcValue(), 1e17);
}

} // namespace
