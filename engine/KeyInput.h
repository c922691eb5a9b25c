#pragma once
// What a key press means to the program: a key of the calculator, a command
// letter, copy, paste or nothing, decided from the key, the text it types and
// the modifiers held. The windows describe their key events with KeyInput and
// carry out the meaning; nothing here knows a toolkit.

#include <string_view>

#include "engine/EngineKey.h"

// Key codes are X keysyms, which FLTK uses as its key numbers too; a letter
// key is its lower-case character, whatever the Shift or Caps Lock state.
namespace keyCode {
constexpr int backspace = 0xff08;
constexpr int escape = 0xff1b;
constexpr int insert = 0xff63;
constexpr int deleteKey = 0xffff;
// The keypad's decimal key: KP_Decimal, or KP_Separator where a layout
// (German, for one) types a comma with it.
constexpr int keypadSeparator = 0xffac;
constexpr int keypadDecimal = 0xffae;
} // namespace keyCode

struct KeyInput {
    // 0 where only the typed text is known.
    int code = 0;
    // What the key types, if anything: one character for the keys that matter.
    std::string_view text;
    bool shift = false;
    bool control = false;
    bool alt = false;
    // The Super (Windows) key.
    bool super = false;
};

enum class KeyAction {
    nothing,
    engineKey,
    loadSheet,
    flipCalcRow,
    toggleCalendar,
    copyNumber,
    pasteNumber,
};

struct KeyMeaning {
    KeyAction action = KeyAction::nothing;
    // The key, when action is engineKey.
    EngineKey key = EngineKey::digit0;

    bool operator==(const KeyMeaning&) const = default;
};

// Delete, Backspace and Escape are taken by their codes with any modifiers.
// Ctrl+C and Ctrl+Insert copy, Ctrl+V and Shift+Insert paste; any other key
// with Ctrl, Alt or Super held means nothing, so Alt+C is not "c". Otherwise
// the typed character decides (Shift may be needed to type it): the engine's
// characters, the comma as the point, and the case-sensitive letters "L",
// "c" and "d". The keypad's decimal key is the point whatever it types.
KeyMeaning meaningOfKey(const KeyInput& press);
