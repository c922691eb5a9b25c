// The engine's keys: which characters stand for them, and that each key
// does to the engine what its operation does.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/EngineKey.h"
#include "tests/engine/KeyString.h"

namespace {

TEST(EngineKeyForCharacter, OnlyTheEighteenKeyCharactersStandForKeys)
{
    constexpr std::string_view keyCharacters = "0123456789.,*+-/=\r";
    // The counter is an int because a signed char could never reach 128 and the loop would not
    // end. The cast makes each of the 256 char values turn up once, whether char is signed or not.
    for (int c = -128; c < 128; ++c) {
        const char character = static_cast<char>(c);
        const bool isKey = character != '\0' && keyCharacters.find(character) != std::string_view::npos;
        EXPECT_EQ(engineKeyForCharacter(character).has_value(), isKey) << "character " << c;
    }
    EXPECT_FALSE(engineKeyForCharacter('\x7f')) << "Delete is taken by its key code, not by what it types";
}

struct KeyRow {
    char character;
    EngineKey key;
};

TEST(EngineKeyForCharacter, EachCharacterNamesItsOwnKey)
{
    // The point and the comma share one key, so the 18 characters name 17 different keys.
    constexpr std::array<KeyRow, 18> rows{{
        {'0', EngineKey::digit0},
        {'1', EngineKey::digit1},
        {'2', EngineKey::digit2},
        {'3', EngineKey::digit3},
        {'4', EngineKey::digit4},
        {'5', EngineKey::digit5},
        {'6', EngineKey::digit6},
        {'7', EngineKey::digit7},
        {'8', EngineKey::digit8},
        {'9', EngineKey::digit9},
        {'.', EngineKey::point},
        {'*', EngineKey::multiply},
        {'+', EngineKey::add},
        {'-', EngineKey::subtract},
        {'/', EngineKey::divide},
        {'=', EngineKey::equals},
        {'\r', EngineKey::enter},
        {',', EngineKey::point},
    }};
    // The result is an optional, and an empty one equals no key, so an unmapped character fails
    // here without being dereferenced.
    for (const KeyRow& row : rows)
        EXPECT_EQ(engineKeyForCharacter(row.character), row.key) << "character " << int{row.character};
}

struct PressRow {
    std::string_view before;
    EngineKey key;
    double calcValue;
    double storedValue;
    char pendingOp;
};

TEST(PressEngineKey, EachKeyWorksItsOperation)
{
    // In "9-" the second minus is only a sign for the next number, so 9 and the pending '-' stay.
    // In "8/2+" the plus has already worked out 4, and the divide then just replaces it. Clearing
    // after "6*45" zeroes the 45 but keeps 6 and '*'.
    constexpr std::array<PressRow, 8> rows{{
        {"12", EngineKey::digit7, 127, 0, '='},
        {"12", EngineKey::point, 12, 0, '='},
        {"6", EngineKey::multiply, 6, 6, '*'},
        {"6*7", EngineKey::equals, 42, 42, '='},
        {"6*7", EngineKey::enter, 42, 42, '='},
        {"9-", EngineKey::subtract, 9, 9, '-'},
        {"8/2+", EngineKey::divide, 4, 4, '/'},
        {"6*45", EngineKey::clearEntry, 0, 6, '*'},
    }};
    for (const PressRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << row.before << "\" then key " << static_cast<int>(row.key));
        CalcEngine engine = engineAfter(row.before);
        // An empty outcome means that the key was accepted.
        EXPECT_FALSE(pressEngineKey(engine, row.key, 9));
        EXPECT_EQ(engine.CalcValue(), row.calcValue);
        EXPECT_EQ(engine.StoredValue(), row.storedValue);
        EXPECT_EQ(engine.PendingOp(), row.pendingOp);
    }
}

TEST(PressEngineKey, AnOverflowingKeyGivesTheFailure)
{
    // Nine cells would stop each number at eight digits, far too small to overflow.
    constexpr int wideCells = 400;
    CalcEngine engine = engineAfter(std::string(308, '9') + "*", wideCells);
    // Each operand, about 1E308, still fits a double. Only their product, about 1E616, does not,
    // so the failure must come from the equals key.
    ASSERT_FALSE(typeKeys(engine, std::string(308, '9'), wideCells));
    const auto failure = pressEngineKey(engine, EngineKey::equals, wideCells);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "floating point overflow");
}

} // namespace
