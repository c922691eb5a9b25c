#pragma once
// Key strings for the tests: each character is the engine key it types, as
// engineKeyForCharacter reads it; 'D' stands for the Delete key, 'B' for
// Backspace and 'X' for Escape. The keys go to the engine or the keypad
// through pressEngineKey, as the windows send them; nothing about the result
// is checked here.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/EngineKey.h"
#include "engine/Keypad.h"

inline std::optional<EngineKey> keyInString(char c)
{
    switch (c) {
    case 'D':
        return EngineKey::clearEntry;
    case 'B':
        return EngineKey::backspace;
    case 'X':
        return EngineKey::allClear;
    default:
        return engineKeyForCharacter(c);
    }
}

// Returns the first failure met, if any. Works on a CalcEngine or a Keypad.
template <typename Calculator>
Outcome typeKeys(Calculator& engine, std::string_view keys, int cellCount)
{
    Outcome first;
    for (const char c : keys) {
        const auto key = keyInString(c);
        if (!key) {
            ADD_FAILURE() << "no such key in a test sequence: '" << c << "'";
            continue;
        }
        Outcome step = pressEngineKey(engine, *key, cellCount);
        if (step && !first)
            first = step;
    }
    return first;
}

inline CalcEngine engineAfter(std::string_view keys, int cellCount = 9)
{
    CalcEngine engine;
    engine.ResetEngine();
    const Outcome failure = typeKeys(engine, keys, cellCount);
    EXPECT_FALSE(failure) << "keys \"" << keys << "\" failed: " << failure->text;
    return engine;
}

inline Keypad keypadAfter(std::string_view keys, int cellCount = 9)
{
    Keypad keypad;
    const Outcome failure = typeKeys(keypad, keys, cellCount);
    EXPECT_FALSE(failure) << "keys \"" << keys << "\" failed: " << failure->text;
    return keypad;
}
