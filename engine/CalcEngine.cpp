#include "engine/CalcEngine.h"

#include <cmath>

#include "engine/FormatGeneral.h"

namespace {

bool isOperatorKey(char key)
{
    switch (key) {
    case CalcEngine::opMultiply:
    case CalcEngine::opAdd:
    case CalcEngine::opSubtract:
    case CalcEngine::opDivide:
    case CalcEngine::opEquals:
    case CalcEngine::carriageReturn:
        return true;
    default:
        return false;
    }
}

// The one error the arithmetic can meet. The state is left untouched by the
// caller before this is returned, so the calculation can go on.
Outcome overflow()
{
    return fail("floating point overflow");
}

} // namespace

void CalcEngine::ResetEngine()
{
    *this = CalcEngine{};
}

Outcome CalcEngine::EnterDigit(int d, int cellCount)
{
    if (d < 0 || d > 9)
        return {};
    if (m_newEntry) {
        // EntryStep is exactly +1 or -1 here, so "-" then "0" gives a negative
        // zero, which still reads as 0 but makes the next digit negative.
        m_calcValue = d * m_entryStep;
        m_newEntry = false;
        return {};
    }
    // In 64 bits, so that no width from a settings file can overflow the limit.
    if (NumWidth(m_calcValue) >= static_cast<long long>(cellCount) - 1)
        return {};
    if (m_entryStep != 1 && m_entryStep != -1) {
        // A fraction digit: its weight shrinks by the same rounded factor that
        // the readout replays to count the zeros typed after the point.
        m_calcValue = m_calcValue + d * m_entryStep;
        m_entryStep = m_entryStep * 0.1;
        return {};
    }
    const double shifted = m_calcValue * 10;
    const double next = m_entryStep == 1 ? shifted + d : shifted - d;
    if (std::isinf(next))
        return overflow();
    m_calcValue = next;
    return {};
}

void CalcEngine::EnterPoint()
{
    if (m_entryStep == 1)
        m_entryStep = 0.1;
    else if (m_entryStep == -1)
        m_entryStep = -0.1;
    if (m_newEntry) {
        m_newEntry = false;
        m_calcValue = 0;
    }
}

Outcome CalcEngine::EnterOperator(char key)
{
    if (!isOperatorKey(key))
        return {};
    if (!m_newEntry) {
        double result = m_calcValue;
        switch (m_pendingOp) {
        case opMultiply:
            result = m_storedValue * m_calcValue;
            break;
        case opAdd:
            result = m_storedValue + m_calcValue;
            break;
        case opSubtract:
            result = m_storedValue - m_calcValue;
            break;
        case opDivide:
            result = m_calcValue == 0 ? divisionByZero : m_storedValue / m_calcValue;
            break;
        case opEquals:
            break;
        }
        // Both operands are finite, so an infinite result can only be an overflow.
        if (std::isinf(result))
            return overflow();
        m_calcValue = result;
    } else if (key == opSubtract) {
        // Where a number should start, "-" is its sign and nothing else changes.
        m_entryStep = -1;
        return {};
    }
    m_pendingOp = key == carriageReturn ? opEquals : key;
    m_storedValue = m_calcValue;
    m_newEntry = true;
    m_entryStep = 1;
    return {};
}

void CalcEngine::ClearEntry()
{
    m_calcValue = 0;
    m_entryStep = 1;
}

int CalcEngine::NumWidth(double x) const
{
    int n = FormatGeneral(x, 13).length;
    if (m_entryStep != 1 && m_entryStep != -1)
        --n; // the point
    if (x < 0)
        --n; // the minus sign; a negative zero has none
    return n;
}
