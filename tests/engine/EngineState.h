#pragma once
// Bit-for-bit comparison of two engines for the tests, so that a negative
// zero or an EntryStep one rounding apart shows as a difference.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/CalcEngine.h"

inline ::testing::AssertionResult sameEngine(const CalcEngine& actual, const CalcEngine& expected)
{
    const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
    if (bits(actual.CalcValue()) == bits(expected.CalcValue())
        && bits(actual.StoredValue()) == bits(expected.StoredValue())
        && bits(actual.EntryStep()) == bits(expected.EntryStep()) && actual.PendingOp() == expected.PendingOp()
        && actual.NewEntry() == expected.NewEntry())
        return ::testing::AssertionSuccess();
    const auto describe = [](const CalcEngine& e) {
        return ::testing::Message() << "CalcValue " << e.CalcValue() << ", StoredValue " << e.StoredValue()
                                    << ", EntryStep " << e.EntryStep() << ", PendingOp '" << e.PendingOp()
                                    << "', NewEntry " << e.NewEntry();
    };
    return ::testing::AssertionFailure() << "got " << describe(actual) << "; expected " << describe(expected);
}
