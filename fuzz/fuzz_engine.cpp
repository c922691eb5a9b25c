// Fuzz target of the calculator engine: any key sequence, typed at every
// CellCount from 1 to 30. After every key PendingOp is one of its five
// characters, EntryStep is +-1 or one of the products of 0.1, the values stay
// finite, an overflowing key leaves all five values exactly as they were, and
// the readout can be laid out and drawn. Backspace right after a digit or
// point that changed the engine gives back the state before it, bit for bit,
// and right after an operator or Escape changes nothing; Escape resets. The
// keys go to a Keypad, as the windows send them. A broken property aborts.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "display/Bitmap.h"
#include "display/GlyphSheet.h"
#include "display/Surface.h"
#include "engine/CalcEngine.h"
#include "engine/EngineKey.h"
#include "engine/Keypad.h"
#include "engine/Readout.h"

namespace {

[[noreturn]] void broken(const char* what, int cellCount, std::size_t keyIndex)
{
    std::fprintf(stderr, "Broken property: %s (CellCount %d, key %zu)\n", what, cellCount, keyIndex);
    std::abort();
}

std::uint64_t bitsOf(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// Every value EntryStep may hold, as sorted bit patterns: +1, -1, and +-0.1
// times 0.1 any number of times, each product rounded to double, down to zero.
const std::vector<std::uint64_t>& allowedSteps()
{
    static const std::vector<std::uint64_t> steps = [] {
        std::vector<std::uint64_t> s = {bitsOf(1.0), bitsOf(-1.0)};
        volatile double tenth = 0.1;
        for (double sign : {1.0, -1.0}) {
            double step = sign * 0.1;
            for (;;) {
                s.push_back(bitsOf(step));
                const double next = step * tenth;
                if (next == step)
                    break; // zero times 0.1 stays zero
                step = next;
            }
        }
        std::sort(s.begin(), s.end());
        return s;
    }();
    return steps;
}

bool isAllowedStep(double step)
{
    return std::binary_search(allowedSteps().begin(), allowedSteps().end(), bitsOf(step));
}

struct Snapshot {
    std::uint64_t calcValue;
    std::uint64_t storedValue;
    std::uint64_t entryStep;
    char pendingOp;
    bool newEntry;

    explicit Snapshot(const CalcEngine& e)
        : calcValue(bitsOf(e.CalcValue()))
        , storedValue(bitsOf(e.StoredValue()))
        , entryStep(bitsOf(e.EntryStep()))
        , pendingOp(e.PendingOp())
        , newEntry(e.NewEntry())
    {
    }
    bool operator==(const Snapshot&) const = default;
};

// The key a byte stands for. Plain ASCII bytes are the character itself, so
// every ignored character is tried too; DEL is the Delete key, BS Backspace
// and ESC Escape; the upper half maps onto the engine keys so that sequences
// are dense in them.
constexpr char deleteKey = 0x7F;
constexpr char backspaceKey = 0x08;
constexpr char escapeKey = 0x1B;
constexpr std::array<char, 21> engineKeys = {'0', '1', '2', '3', '4', '5',  '6',       '7',          '8', '9',      '.',
                                             '*', '+', '-', '/', '=', '\r', deleteKey, backspaceKey, '5', escapeKey};

std::optional<EngineKey> keyFor(std::uint8_t byte)
{
    const char c = byte < 0x80 ? static_cast<char>(byte) : engineKeys[byte % engineKeys.size()];
    switch (c) {
    case deleteKey:
        return EngineKey::clearEntry;
    case backspaceKey:
        return EngineKey::backspace;
    case escapeKey:
        return EngineKey::allClear;
    default:
        return engineKeyForCharacter(c);
    }
}

// What Backspace may do next, from the key before it.
struct LastKey {
    enum class Kind { other, entryKey, operatorOrEscape } kind = Kind::other;
    std::optional<Snapshot> before;
};

void checkState(const CalcEngine& e, int cellCount, std::size_t k)
{
    switch (e.PendingOp()) {
    case '*':
    case '+':
    case '-':
    case '/':
    case '=':
        break;
    default:
        broken("PendingOp is not one of * + - / =", cellCount, k);
    }
    if (!isAllowedStep(e.EntryStep()))
        broken("EntryStep is neither +-1 nor a product of 0.1", cellCount, k);
    if (e.NewEntry() && std::abs(e.EntryStep()) != 1.0)
        broken("EntryStep is not +-1 while NewEntry is set", cellCount, k);
    if (!std::isfinite(e.CalcValue()) || !std::isfinite(e.StoredValue()))
        broken("a value is not finite", cellCount, k);
}

void checkReadout(const CalcEngine& e, int cellCount, std::size_t k)
{
    const ReadoutLayout layout = layoutReadout(e, cellCount);
    for (int glyph : layout.glyphs)
        if (!cell::onSheet(glyph) && glyph != cell::exponent)
            broken("the readout names a glyph that does not exist", cellCount, k);
}

// Types one key as the main window does and checks what it may change. A
// character that is no engine key never reaches the engine.
void typeKey(Keypad& keypad, std::optional<EngineKey> key, LastKey& last, int cellCount, std::size_t k)
{
    if (!key)
        return;
    const CalcEngine& e = keypad.engine();
    const Snapshot before(e);
    const int widthBefore = e.NumWidth(e.CalcValue());
    const Outcome outcome = pressEngineKey(keypad, *key, cellCount);
    const Snapshot after(e);
    LastKey next;
    switch (*key) {
    case EngineKey::backspace:
        if (last.kind == LastKey::Kind::entryKey && !(after == *last.before))
            broken("Backspace after a digit or point did not give back the state before it", cellCount, k);
        if (last.kind == LastKey::Kind::operatorOrEscape && !(after == before))
            broken("Backspace after an operator or Escape changed the state", cellCount, k);
        break;
    case EngineKey::allClear:
        if (!(after == Snapshot(CalcEngine{})))
            broken("Escape did not reset the engine", cellCount, k);
        next.kind = LastKey::Kind::operatorOrEscape;
        break;
    case EngineKey::clearEntry:
        if (bitsOf(e.CalcValue()) != bitsOf(0.0) || e.EntryStep() != 1.0 || e.PendingOp() != before.pendingOp
            || e.NewEntry() != before.newEntry || bitsOf(e.StoredValue()) != before.storedValue)
            broken("Delete changed more than CalcValue and EntryStep", cellCount, k);
        break;
    case EngineKey::multiply:
    case EngineKey::add:
    case EngineKey::subtract:
    case EngineKey::divide:
    case EngineKey::equals:
    case EngineKey::enter: {
        const char op = "*+-/=="[static_cast<int>(*key) - static_cast<int>(EngineKey::multiply)];
        if (outcome) {
            if (!(after == before))
                broken("an overflowing operation changed the state", cellCount, k);
        } else if (*key == EngineKey::subtract && before.newEntry) {
            if (e.EntryStep() != -1.0 || after.calcValue != before.calcValue || after.storedValue != before.storedValue
                || after.pendingOp != before.pendingOp || !after.newEntry)
                broken("the sign of a coming number changed more than EntryStep", cellCount, k);
        } else if (!e.NewEntry() || e.EntryStep() != 1.0 || after.storedValue != after.calcValue
                   || e.PendingOp() != op) {
            broken("an accepted operator did not start a new number", cellCount, k);
        } else {
            next.kind = LastKey::Kind::operatorOrEscape;
        }
        break;
    }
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
        if (outcome && !(after == before))
            broken("a refused digit changed the state", cellCount, k);
        if (!before.newEntry && widthBefore >= cellCount - 1 && !(after == before))
            broken("a digit beyond the width limit was taken", cellCount, k);
        if (!(after == before))
            next = {LastKey::Kind::entryKey, before};
        break;
    case EngineKey::point:
        if (outcome)
            broken("the point failed", cellCount, k);
        if (!(after == before))
            next = {LastKey::Kind::entryKey, before};
        break;
    }
    last = next;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Bitmap image(surface::width, surface::height);
    const Bitmap& sheet = builtinSheet();
    for (int cellCount = 1; cellCount <= 30; ++cellCount) {
        Keypad keypad;
        keypad.ResetEngine();
        LastKey last;
        for (std::size_t k = 0; k < size; ++k) {
            typeKey(keypad, keyFor(data[k]), last, cellCount, k);
            checkState(keypad.engine(), cellCount, k);
            if (cellCount >= 2)
                checkReadout(keypad.engine(), cellCount, k);
        }
        if (cellCount >= 2)
            CalcDisplay(image, sheet, keypad.engine(), cellCount);
    }
    return 0;
}
