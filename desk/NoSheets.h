#pragma once
// The sheet source of callers that never load a sheet, such as the render
// tool and the benchmarks: every choice is a cancel, so "L" changes nothing.

#include "desk/SheetSource.h"

class NoSheets final : public SheetSource {
public:
    std::optional<std::string> choose(const std::string&) override { return std::nullopt; }
    Outcome load(const std::string&, Bitmap&) override { return {}; }
};
