#pragma once
// Reading the settings file whole, and replacing it in one step so that a
// save either puts the complete new text in place or leaves the old file byte
// for byte. POSIX files only; what the text means is IniText's business.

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

// Replaces the file's content with text: a temporary file in the same folder
// is written in full, flushed to disk and renamed over the file, then the
// folder is flushed. A symbolic link is followed to the file it finally
// names, which is replaced while the link stays a link; a dangling link gets
// its target created. The file keeps its permission bits (and, where the
// process may set them, its owner); a new file gets 0644 less the umask.
// A file with no write permission bit is refused even for root, since its
// owner marked it as not to be changed. On failure the temporary file is
// removed, the old file is as it was, and the text names the file and the
// system's reason: "Cannot write the settings file /x/abacino.ini:
// Permission denied", with fileKind naming what the file is.
Outcome replaceFileAtomically(const std::string& path, std::string_view text,
                              std::string_view fileKind = "settings file");
