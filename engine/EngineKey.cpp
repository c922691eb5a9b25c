/*
 * Maps each key to the engine call it stands for, passing on the Outcome of digits and operators,
 * the calls that can fail; the other keys give an empty one.
 */
#include "engine/EngineKey.h"

Outcome pressEngineKey(CalcEngine& engine, EngineKey key, int cellCount)
{
    switch (key) {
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
        // The digit is the distance from digit0, so digit7 gives 7; the ten enumerators must stay
        // consecutive and in ascending order.
        return engine.EnterDigit(static_cast<int>(key) - static_cast<int>(EngineKey::digit0), cellCount);
    case EngineKey::point:
        engine.EnterPoint();
        return {};
    case EngineKey::multiply:
        return engine.EnterOperator(CalcEngine::opMultiply);
    case EngineKey::add:
        return engine.EnterOperator(CalcEngine::opAdd);
    case EngineKey::subtract:
        return engine.EnterOperator(CalcEngine::opSubtract);
    case EngineKey::divide:
        return engine.EnterOperator(CalcEngine::opDivide);
    case EngineKey::equals:
        return engine.EnterOperator(CalcEngine::opEquals);
    case EngineKey::enter:
        return engine.EnterOperator(CalcEngine::carriageReturn);
    case EngineKey::clearEntry:
        engine.ClearEntry();
        return {};
    case EngineKey::allClear:
        engine.ResetEngine();
        return {};
    case EngineKey::backspace:
        return {};
    }
    // Reached only by a value that is no enumerator; without a default label, compilers can warn
    // of a key left out above.
    return {};
}
