#pragma once
// Puts the render tool's output in place in one step: the bytes go to a new
// temporary file beside the output, which is flushed and renamed over it. On
// any failure (a full disk, a folder without write access) the temporary file
// is removed and an older output stays as it was. It makes no pictures.

#include <cstdint>
#include <span>
#include <string>

#include "errors/Failure.h"

// The failure's text names the output and the system's reason: "Cannot
// write out/a.png: No space left on device".
Outcome writeOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);
