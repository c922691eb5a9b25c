#include "engine/Keypad.h"

#include <bit>
#include <cstdint>

#include "engine/NumberText.h"

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Bit for bit, so that a negative zero differs from zero: "-", "0" changes
// the engine even where CalcValue already was 0.
bool sameState(const CalcEngine& a, const CalcEngine& b)
{
    return sameBits(a.CalcValue(), b.CalcValue()) && sameBits(a.StoredValue(), b.StoredValue())
           && sameBits(a.EntryStep(), b.EntryStep()) && a.PendingOp() == b.PendingOp() && a.NewEntry() == b.NewEntry();
}

// The digits come first among the keys, the point right after them.
bool isDigit(EngineKey key)
{
    return key < EngineKey::point;
}

bool isDigitOrPoint(EngineKey key)
{
    return isDigit(key) || key == EngineKey::point;
}

// A key that belongs to the number being typed: a digit, the point, or a "-"
// where a number should start, which is its sign.
bool isEntryKey(EngineKey key, const CalcEngine& before)
{
    return isDigitOrPoint(key) || (key == EngineKey::subtract && before.NewEntry());
}

// A "0" typed onto a whole zero changes nothing, though the display took it.
bool zeroOntoZero(EngineKey key, const CalcEngine& before)
{
    return key == EngineKey::digit0 && before.CalcValue() == 0 && (before.EntryStep() == 1 || before.EntryStep() == -1);
}

} // namespace

void Keypad::ResetEngine()
{
    press(EngineKey::allClear, 0);
}

Outcome Keypad::press(EngineKey key, int cellCount)
{
    switch (key) {
    case EngineKey::backspace:
        takeBack(cellCount);
        return {};
    case EngineKey::allClear:
        m_engine.ResetEngine();
        forgetEntry();
        return {};
    case EngineKey::clearEntry:
        // The cleared number is where a new one starts: Backspace after
        // Delete takes back only what was typed since.
        m_engine.ClearEntry();
        m_entryStart = m_engine;
        m_entryLength = 0;
        m_entryOpen = true;
        m_entryKept = true;
        return {};
    case EngineKey::digit0:
    case EngineKey::digit1:
    case EngineKey::digit2:
    case EngineKey::digit3:
    case EngineKey::digit4:
    case EngineKey::digit5:
    case EngineKey::digit6:
    case EngineKey::digit7:
    case EngineKey::digit8:
    case EngineKey::digit9:
    case EngineKey::point:
    case EngineKey::multiply:
    case EngineKey::add:
    case EngineKey::subtract:
    case EngineKey::divide:
    case EngineKey::equals:
    case EngineKey::enter:
        return type(key, cellCount);
    }
    return {};
}

Outcome Keypad::type(EngineKey key, int cellCount)
{
    const CalcEngine before = m_engine;
    if (Outcome failure = pressEngineKey(m_engine, key, cellCount))
        return failure;
    // An ignored digit, a second point or a second sign changed nothing:
    // there is nothing for Backspace to take back.
    if (sameState(before, m_engine))
        return {};
    if (isEntryKey(key, before))
        record(key, before);
    else
        forgetEntry();
    return {};
}

void Keypad::record(EngineKey key, const CalcEngine& before)
{
    if (!m_entryOpen) {
        m_entryStart = before;
        m_entryLength = 0;
        m_entryOpen = true;
        m_entryKept = true;
    }
    if (!m_entryKept)
        return;
    if (m_entryLength == maxEntryKeys) {
        m_entryKept = false;
        return;
    }
    m_entryKeys[static_cast<std::size_t>(m_entryLength++)] = key;
}

void Keypad::forgetEntry()
{
    m_entryLength = 0;
    m_entryOpen = false;
    m_entryKept = true;
}

void Keypad::takeBack(int cellCount)
{
    // At the start of a number, after an operator, or with only its sign
    // typed, there is no digit or point to take back.
    if (!m_entryOpen || !m_entryKept || m_entryLength == 0
        || !isDigitOrPoint(m_entryKeys[static_cast<std::size_t>(m_entryLength - 1)]))
        return;
    replay(m_entryLength - 1, cellCount);
}

void Keypad::replay(int keyCount, int cellCount)
{
    // The same double steps as typing them: 12.34 less its 4 is 12.3 as
    // typed, which dividing would not always give. A key that no longer
    // changes the engine (the width may have shrunk since) is not kept.
    m_engine = m_entryStart;
    int kept = 0;
    for (int k = 0; k < keyCount; ++k) {
        const EngineKey key = m_entryKeys[static_cast<std::size_t>(k)];
        const CalcEngine before = m_engine;
        if (pressEngineKey(m_engine, key, cellCount) || sameState(before, m_engine))
            continue;
        m_entryKeys[static_cast<std::size_t>(kept++)] = key;
    }
    m_entryLength = kept;
}

void Keypad::returnToEntryStart()
{
    if (!m_entryOpen)
        return;
    if (m_entryKept) {
        m_engine = m_entryStart;
        m_entryLength = 0;
    } else {
        // Too long an entry to know where it began: clearing it is the
        // nearest start.
        press(EngineKey::clearEntry, 0);
    }
}

Outcome Keypad::paste(std::string_view text, int cellCount)
{
    auto parsed = parsePastedNumber(text);
    if (auto* refusal = std::get_if<Failure>(&parsed))
        return std::move(*refusal);
    const PastedKeys& pasted = std::get<PastedKeys>(parsed);

    // The pasted number takes the place of the one being typed, and is
    // typed on a copy first, so that a refusal changes nothing.
    Keypad trial = *this;
    trial.returnToEntryStart();
    if (pasted.negative && !trial.m_engine.NewEntry())
        return fail("a negative number needs an operator before it");
    bool inFraction = false;
    for (int k = 0; k < pasted.count; ++k) {
        const EngineKey key = pasted.keys[static_cast<std::size_t>(k)];
        const CalcEngine before = trial.m_engine;
        if (Outcome failure = trial.press(key, cellCount))
            return failure;
        inFraction = inFraction || key == EngineKey::point;
        // Fraction digits beyond the display are cut, as at the keyboard;
        // an integer digit left out would make the number ten times smaller,
        // and so would any digit of a number whose point an exponent moved.
        const bool dropped = isDigit(key) && sameState(before, trial.m_engine) && !zeroOntoZero(key, before);
        if (dropped && (pasted.scaled || !inFraction))
            return fail("too many digits to paste");
    }
    *this = trial;
    return {};
}
