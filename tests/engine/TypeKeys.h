#pragma once
// Types a string of keys into a calculator engine the way the main window's
// key handlers hand them over; it checks nothing about the result.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/CalcEngine.h"

// '0' to '9', '.', the operators, '=' and '\r' are the keys of the same
// name; 'D' stands for the Delete key. Returns the first failure met, if any.
inline Outcome typeKeys(CalcEngine& engine, std::string_view keys, int cellCount)
{
    Outcome first;
    for (const char key : keys) {
        Outcome step;
        if (key >= '0' && key <= '9')
            step = engine.EnterDigit(key - '0', cellCount);
        else if (key == '.')
            engine.EnterPoint();
        else if (key == 'D')
            engine.ClearEntry();
        else if (std::string_view("*+-/=\r").find(key) != std::string_view::npos)
            step = engine.EnterOperator(key);
        else
            ADD_FAILURE() << "no such key in a test sequence: '" << key << "'";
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
