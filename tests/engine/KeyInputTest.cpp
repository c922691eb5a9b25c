// What each key press means: the key code, the text it types and the
// modifiers held, as the windows describe a key event.

#include <gtest/gtest.h>

#include <array>

#include "engine/KeyInput.h"

namespace {

// Key codes of the keys below that the program gives no name of its own.
constexpr int returnKey = 0xff0d;
constexpr int keypadEnter = 0xff8d;
constexpr int shiftKey = 0xffe1;
constexpr int f1Key = 0xffbe;

// The values are separate bits, so a row can hold several at once: control | shift is 2 | 1 = 3.
// The field that takes them is a plain unsigned, because an or of two enumerators is no longer a
// Modifier.
enum Modifier : unsigned { none = 0, shift = 1, control = 2, alt = 4, super = 8 };

struct MeaningRow {
    int code;
    std::string_view text;
    unsigned modifiers;
    KeyMeaning meaning;
};

constexpr KeyMeaning engine(EngineKey key)
{
    return {KeyAction::engineKey, key};
}

// The digit0 is only a filler for the key field. expectMeanings compares the key for engine keys
// alone, so it must not be read as an expected digit.
constexpr KeyMeaning act(KeyAction action)
{
    return {action, EngineKey::digit0};
}

constexpr KeyMeaning nothing{};

KeyInput inputOf(const MeaningRow& row)
{
    // Each flag is cut out with its own bit: for modifiers 3 the tests with 1 and 2 are non-zero
    // and those with 4 and 8 are zero, which gives Shift and Ctrl held, Alt and Super not.
    // Designated initialisers must stay in the order in which KeyInput declares its members.
    return {.code = row.code,
            .text = row.text,
            .shift = (row.modifiers & shift) != 0,
            .control = (row.modifiers & control) != 0,
            .alt = (row.modifiers & alt) != 0,
            .super = (row.modifiers & super) != 0};
}

// Taking the rows as auto lets one function serve arrays of different lengths.
void expectMeanings(const auto& rows)
{
    for (const MeaningRow& row : rows) {
        // std::hex stays in force for the rest of the message, so the modifiers are printed in
        // hexadecimal too: control | super, 10, shows as "a".
        SCOPED_TRACE(::testing::Message() << "code 0x" << std::hex << row.code << ", modifiers " << row.modifiers
                                          << ", text \"" << row.text << "\"");
        const KeyMeaning meaning = meaningOfKey(inputOf(row));
        EXPECT_EQ(meaning.action, row.meaning.action);
        if (row.meaning.action == KeyAction::engineKey) {
            EXPECT_EQ(meaning.key, row.meaning.key);
        }
    }
}

TEST(MeaningOfKey, TheEditingKeysWorkWithAnyModifiers)
{
    // The same key comes with a control character as its text in some rows and with no text in
    // others, yet the meaning is the same, so it must follow from the key code.
    constexpr std::array<MeaningRow, 9> rows{{
        {keyCode::deleteKey, "\x7f", none, engine(EngineKey::clearEntry)},
        {keyCode::deleteKey, "\x7f", shift, engine(EngineKey::clearEntry)},
        {keyCode::deleteKey, "", control | alt, engine(EngineKey::clearEntry)},
        {keyCode::backspace, "\b", none, engine(EngineKey::backspace)},
        {keyCode::backspace, "\b", shift, engine(EngineKey::backspace)},
        {keyCode::backspace, "", control, engine(EngineKey::backspace)},
        {keyCode::escape, "\x1b", none, engine(EngineKey::allClear)},
        {keyCode::escape, "\x1b", shift, engine(EngineKey::allClear)},
        {keyCode::escape, "", super, engine(EngineKey::allClear)},
    }};
    expectMeanings(rows);
}

TEST(MeaningOfKey, CopyAndPasteAreTheirChordsOnly)
{
    // With Ctrl held the text is a control character, not the letter, so copy and paste have to be
    // found by code. Insert copies with Ctrl, pastes with Shift and does nothing alone. Adding Alt
    // or Super to Ctrl cancels the chord, even where the text is a plain "c" or "v".
    constexpr std::array<MeaningRow, 12> rows{{
        {'c', "\x03", control, act(KeyAction::copyNumber)},
        {'c', "\x03", control | shift, act(KeyAction::copyNumber)},
        {keyCode::insert, "", control, act(KeyAction::copyNumber)},
        {'v', "\x16", control, act(KeyAction::pasteNumber)},
        {'v', "\x16", control | shift, act(KeyAction::pasteNumber)},
        {keyCode::insert, "", shift, act(KeyAction::pasteNumber)},
        {keyCode::insert, "", none, nothing},
        {'v', "v", none, nothing},
        {'c', "c", control | alt, nothing},
        {'v', "v", control | super, nothing},
        {'c', "c", alt, nothing},
        {'v', "v", alt, nothing},
    }};
    expectMeanings(rows);
}

TEST(MeaningOfKey, ChordsWithCtrlAltOrSuperAreNoLettersAndNoKeys)
{
    // Many of these rows carry a printable text that would be a key or a command if typed plainly,
    // such as "5" with Ctrl held. The modifiers must therefore be looked at before the text.
    constexpr std::array<MeaningRow, 12> rows{{
        {'c', "c", alt, nothing},
        {'c', "c", super, nothing},
        {'d', "\x04", control, nothing},
        {'d', "d", alt, nothing},
        {'d', "d", super, nothing},
        {'l', "\x0c", control | shift, nothing},
        {'l', "L", alt | shift, nothing},
        {'l', "L", super | shift, nothing},
        {'5', "5", control, nothing},
        {'=', "+", alt | shift, nothing},
        {returnKey, "\r", control, nothing},
        {keyCode::keypadDecimal, ".", control, nothing},
    }};
    expectMeanings(rows);
}

TEST(MeaningOfKey, TypedCharactersAreKeysAndCommandsWithOrWithoutShift)
{
    // Here the text decides and the code does not: code '8' with text "*" multiplies, and code '7'
    // is a digit or a division depending on its text. Case counts as well, since "L" loads a sheet
    // while "l" means nothing, and "c" is a command while "C" is not. The last row has a text of
    // two bytes, which must not be taken for a single character.
    constexpr std::array<MeaningRow, 20> rows{{
        {'c', "c", none, act(KeyAction::flipCalcRow)},
        {'d', "d", none, act(KeyAction::toggleCalendar)},
        {'l', "L", shift, act(KeyAction::loadSheet)},
        {'l', "l", none, nothing},
        {'c', "C", shift, nothing},
        {'d', "D", shift, nothing},
        {'7', "7", none, engine(EngineKey::digit7)},
        // Digits and operators that need Shift on the layout in use.
        {'&', "1", shift, engine(EngineKey::digit1)},
        {'8', "*", shift, engine(EngineKey::multiply)},
        {'=', "+", shift, engine(EngineKey::add)},
        {'-', "-", none, engine(EngineKey::subtract)},
        {'7', "/", shift, engine(EngineKey::divide)},
        {'=', "=", none, engine(EngineKey::equals)},
        {returnKey, "\r", none, engine(EngineKey::enter)},
        {keypadEnter, "\r", none, engine(EngineKey::enter)},
        {'.', ".", none, engine(EngineKey::point)},
        {',', ",", none, engine(EngineKey::point)},
        {shiftKey, "", shift, nothing},
        {f1Key, "", none, nothing},
        {0, "\xc3\xa9", none, nothing},
    }};
    expectMeanings(rows);
}

TEST(MeaningOfKey, TheKeypadDecimalKeyIsThePointOnEveryLayout)
{
    // The last row has no text at all and still gives the point, so for the separator key the code
    // alone must be enough.
    constexpr std::array<MeaningRow, 4> rows{{
        {keyCode::keypadDecimal, ".", none, engine(EngineKey::point)},
        {keyCode::keypadDecimal, ",", none, engine(EngineKey::point)},
        {keyCode::keypadSeparator, ",", none, engine(EngineKey::point)},
        {keyCode::keypadSeparator, "", none, engine(EngineKey::point)},
    }};
    expectMeanings(rows);
}

} // namespace
