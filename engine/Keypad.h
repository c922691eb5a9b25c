#pragma once
// The calculator as the keyboard works it: the engine together with the keys
// of the number being typed, so that Backspace can take the last one back by
// typing the others again from the start of the number. The arithmetic stays
// the engine's; this class draws nothing and knows no keyboard.

#include <array>
#include <string_view>

#include "engine/CalcEngine.h"
#include "engine/EngineKey.h"

class Keypad {
public:
    // Room for the longest entry that still changes the engine: a sign, the
    // 309 integer digits of the largest double, the point and the some 330
    // fraction digits whose weight has not yet fallen to zero (only a very
    // wide display takes that many). A longer entry is still typed, but
    // Backspace takes nothing back from it.
    static constexpr int maxEntryKeys = 1024;

    void ResetEngine();
    // Hands one key to the engine at the display width cellCount and keeps
    // the entry's keys in step. The failure is the engine's, for an overflow;
    // the state is then as it was before the key.
    Outcome press(EngineKey key, int cellCount);
    // Enters pasted text as if its number had been typed in place of the
    // number being typed. Fraction digits beyond the display are cut as at
    // the keyboard; text that is no number, a number with more integer
    // digits than the display takes, or one whose exponent would need more
    // digits than it takes, changes nothing and gives the reason.
    Outcome paste(std::string_view text, int cellCount);

    const CalcEngine& engine() const { return m_engine; }

private:
    // A key of the engine's own, recorded when it belongs to the entry.
    Outcome type(EngineKey key, int cellCount);
    void record(EngineKey key, const CalcEngine& before);
    void forgetEntry();
    void takeBack(int cellCount);
    void replay(int keyCount, int cellCount);
    void returnToEntryStart();

    CalcEngine m_engine;
    // The engine as it stood just before the first key of the entry, and the
    // entry's keys from there that changed it.
    CalcEngine m_entryStart;
    std::array<EngineKey, maxEntryKeys> m_entryKeys{};
    int m_entryLength = 0;
    // Whether a number is being typed (or was cleared by Delete) since the
    // last operator, and whether all of its keys are kept.
    bool m_entryOpen = false;
    bool m_entryKept = true;
};

// The one key path of the program: the keypad form of the engine's.
inline Outcome pressEngineKey(Keypad& keypad, EngineKey key, int cellCount)
{
    return keypad.press(key, cellCount);
}
