#pragma once
// The calculator's keys as one type, and pressEngineKey, the one way a key
// reaches the engine. Which key of a keyboard stands for which engine key is
// for the caller to say; engineKeyForCharacter gives the typed characters'.
// Backspace needs the keys of the entry, which only a Keypad keeps.

#include <optional>

#include "engine/CalcEngine.h"

enum class EngineKey : unsigned char {
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    point,
    multiply,
    add,
    subtract,
    divide,
    equals,
    enter,
    // The Delete key: it clears the number being typed.
    clearEntry,
    // Backspace takes back the last digit or point of the number being typed.
    backspace,
    // Escape clears everything, as the engine's reset does.
    allClear,
};

// The engine key a typed character stands for: "0" to "9", ".", "*", "+",
// "-", "/", "=" and the carriage return that Enter types. The comma is the
// point too, as the keypad of many layouts types it. Delete, Backspace and
// Escape are no characters: a window takes them by their key codes.
constexpr std::optional<EngineKey> engineKeyForCharacter(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<EngineKey>(static_cast<int>(EngineKey::digit0) + (c - '0'));
    switch (c) {
    case '.':
    case ',':
        return EngineKey::point;
    case CalcEngine::opMultiply:
        return EngineKey::multiply;
    case CalcEngine::opAdd:
        return EngineKey::add;
    case CalcEngine::opSubtract:
        return EngineKey::subtract;
    case CalcEngine::opDivide:
        return EngineKey::divide;
    case CalcEngine::opEquals:
        return EngineKey::equals;
    case CalcEngine::carriageReturn:
        return EngineKey::enter;
    default:
        return std::nullopt;
    }
}

// Hands one key to the engine at the display width cellCount. A digit or an
// operator whose result would leave the double range changes nothing and
// gives the failure. A bare engine keeps no record of the entry, so here
// Backspace takes nothing back; the windows press their keys on a Keypad.
Outcome pressEngineKey(CalcEngine& engine, EngineKey key, int cellCount);
