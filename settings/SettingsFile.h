#pragma once
// Reading the settings file whole, and creating the folders a new one needs;
// files/AtomicFile.h replaces it. POSIX files only; what the text means is
// IniText's business.

#include <cstddef>
#include <string>
#include <string_view>

#include "errors/Failure.h"

// A settings file is a few hundred bytes; one of 1 MiB is no settings file
// (a stray log, a file of blank lines) and is refused, so that a start and
// a save stay quick.
inline constexpr std::size_t settingsFileLimit = std::size_t{1} * 1024 * 1024;

// Reads the whole file into text. A missing file gives empty text and no
// failure; a file that cannot be read, is not a regular file (a folder, a
// pipe: never waited on) or is larger than settingsFileLimit is a failure
// naming the file, with text left empty.
Outcome readSettingsFile(const std::string& path, std::string& text);

// Creates the folder and its missing parents, new ones with mode 0700, as
// the configuration folder of a new user needs on the first save. A failure
// names the folder as folderKind: "Cannot create the settings folder /x: ...".
Outcome createFolders(const std::string& folder, std::string_view folderKind = "settings folder");
