#pragma once
// Puts the render tool's output in place in one step, through the same
// atomic replacement as the settings file (files/AtomicFile.h): on any
// failure (a full disk, a folder without write access) an older output stays
// as it was, and nothing but a regular file is ever replaced. It makes no
// pictures.

#include <cstdint>
#include <span>
#include <string>

#include "errors/Failure.h"

// Refuses an output path that names a folder, a named pipe or a device
// (after its links), before anything is drawn: "Cannot write /dev/null: it
// is not a regular file".
Outcome checkOutputPath(const std::string& path);

// The failure's text names the output and the system's reason: "Cannot
// write out/a.png: No space left on device". A new output gets the
// permission bits 0666 less the umask, as a shell's redirection gives.
Outcome writeOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);
