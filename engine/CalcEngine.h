#pragma once
// The calculator's arithmetic: an immediate-execution state machine driven one
// key at a time. It computes and keeps the five values the readout is drawn
// from; it draws nothing and knows nothing of windows.

#include "errors/Failure.h"

class CalcEngine {
public:
    // The characters PendingOp can hold; "=" means nothing is pending.
    static constexpr char opMultiply = '*';
    static constexpr char opAdd = '+';
    static constexpr char opSubtract = '-';
    static constexpr char opDivide = '/';
    static constexpr char opEquals = '=';
    static constexpr char carriageReturn = '\r';

    // What a division by zero gives: ten nines.
    static constexpr double divisionByZero = 9999999999.0;

    void ResetEngine();
    // d is 0 to 9; anything else is ignored. cellCount is the display width
    // in cells; a number may grow to cellCount - 1 digits. Only a very wide
    // display lets an integer grow past the double range: that digit is not
    // taken and the failure says so, as for an operator.
    Outcome EnterDigit(int d, int cellCount);
    void EnterPoint();
    // key is one of * + - / = or a carriage return; any other character is
    // ignored. A result beyond the double range is not stored: the state
    // stays as it was before the key and the failure says so.
    Outcome EnterOperator(char key);
    void ClearEntry();
    // The width of the typed number in digits, as the digit limit counts it.
    int NumWidth(double x) const;

    double CalcValue() const { return m_calcValue; }
    double StoredValue() const { return m_storedValue; }
    double EntryStep() const { return m_entryStep; }
    char PendingOp() const { return m_pendingOp; }
    bool NewEntry() const { return m_newEntry; }

private:
    double m_calcValue = 0;
    double m_storedValue = 0;
    // +1 or -1 while the integer part is typed; +-0.1, 0.01, ... (each step a
    // product by 0.1 rounded to double) while the fraction is typed.
    double m_entryStep = 1;
    char m_pendingOp = opEquals;
    bool m_newEntry = true;
};
