/*
 * Finds the meaning of a key press by trying rules in a fixed order, where the first that applies
 * decides: editing keys by code, chords, Shift with Insert, the keypad's point, and last the typed
 * character. Nothing is remembered between presses, and a press that no rule knows gives a default
 * KeyMeaning.
 */
#include "engine/KeyInput.h"

#include <optional>

namespace {

constexpr KeyMeaning engineKey(EngineKey key)
{
    return {KeyAction::engineKey, key};
}

constexpr KeyMeaning action(KeyAction what)
{
    return {what, EngineKey::digit0};
}

// The keys known by their codes alone, modifiers or not.
std::optional<KeyMeaning> editingKey(int code)
{
    switch (code) {
    case keyCode::deleteKey:
        return engineKey(EngineKey::clearEntry);
    case keyCode::backspace:
        return engineKey(EngineKey::backspace);
    case keyCode::escape:
        return engineKey(EngineKey::allClear);
    default:
        return std::nullopt;
    }
}

KeyMeaning chord(const KeyInput& press)
{
    // Shift is not tested, so it does not rule out a chord by itself.
    if (!press.control || press.alt || press.super)
        return {};
    if (press.code == 'c' || press.code == keyCode::insert)
        return action(KeyAction::copyNumber);
    if (press.code == 'v')
        return action(KeyAction::pasteNumber);
    return {};
}

KeyMeaning typedCharacter(char c)
{
    // The letters are case-sensitive: "l", "C" and "D" are no commands.
    switch (c) {
    case 'L':
        return action(KeyAction::loadSheet);
    case 'c':
        return action(KeyAction::flipCalcRow);
    case 'd':
        return action(KeyAction::toggleCalendar);
    default:
        if (const auto key = engineKeyForCharacter(c))
            return engineKey(*key);
        return {};
    }
}

} // namespace

KeyMeaning meaningOfKey(const KeyInput& press)
{
    if (const auto editing = editingKey(press.code))
        return *editing;
    // This has to come before the text is looked at, or Control with a text of "c" would flip the
    // calculator row instead of copying.
    if (press.control || press.alt || press.super)
        return chord(press);
    if (press.shift && press.code == keyCode::insert)
        return action(KeyAction::pasteNumber);
    if (press.code == keyCode::keypadDecimal || press.code == keyCode::keypadSeparator)
        return engineKey(EngineKey::point);
    // Empty text, or a character of several bytes, means nothing.
    if (press.text.size() == 1)
        return typedCharacter(press.text.front());
    return {};
}
