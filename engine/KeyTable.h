#pragma once
// What a typed character means to the main window: an engine key, one of the
// three command letters, or nothing. The letters are case-sensitive: "l", "C"
// and "D" are no commands.

#include "engine/CalcEngine.h"

enum class KeyCommand {
    Digit,
    Point,
    Operator,
    LoadBitmap,   // "L"
    FlipDisp,     // "c"
    DispCalendar, // "d"
    Ignored,
};

constexpr KeyCommand commandForKey(char c)
{
    if (c >= '0' && c <= '9')
        return KeyCommand::Digit;
    switch (c) {
    case '.':
        return KeyCommand::Point;
    case '*':
    case '+':
    case '-':
    case '/':
    case '=':
    case CalcEngine::carriageReturn:
        return KeyCommand::Operator;
    case 'L':
        return KeyCommand::LoadBitmap;
    case 'c':
        return KeyCommand::FlipDisp;
    case 'd':
        return KeyCommand::DispCalendar;
    default:
        return KeyCommand::Ignored;
    }
}

// Hands an engine key to the engine; any other character changes nothing.
inline Outcome applyEngineKey(CalcEngine& engine, char c, int cellCount)
{
    switch (commandForKey(c)) {
    case KeyCommand::Digit:
        return engine.EnterDigit(c - '0', cellCount);
    case KeyCommand::Point:
        engine.EnterPoint();
        return {};
    case KeyCommand::Operator:
        return engine.EnterOperator(c);
    case KeyCommand::LoadBitmap:
    case KeyCommand::FlipDisp:
    case KeyCommand::DispCalendar:
    case KeyCommand::Ignored:
        return {};
    }
    return {};
}
