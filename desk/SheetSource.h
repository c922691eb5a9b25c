#pragma once
// Where a new glyph sheet comes from when the user asks for one: a file the
// user picks and the picture read from it. The program asks a file dialog
// and reads BMP files; the tests answer from memory.

#include <optional>
#include <string>

#include "display/Bitmap.h"
#include "errors/Failure.h"

class SheetSource {
public:
    // Lets the user pick a file, starting from the path chosen the time
    // before (empty the first time); nothing when the user cancels.
    virtual std::optional<std::string> choose(const std::string& lastPath) = 0;
    // Reads the picture in the file; a file that cannot be read as a
    // picture is a failure naming it.
    virtual Outcome load(const std::string& path, Bitmap& picture) = 0;

protected:
    ~SheetSource() = default;
};
