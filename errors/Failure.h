#pragma once
// The one way a step of the program reports that it could not be done: a
// text for the error report. The windows show it; nothing else interprets it.

#include <optional>
#include <string>
#include <utility>

struct Failure {
    std::string text;
};

// The result of a step that can fail: empty when it succeeded. Only the
// failing path builds a text, so the everyday path allocates nothing.
using Outcome = std::optional<Failure>;

inline Outcome fail(std::string text)
{
    return Failure{std::move(text)};
}
