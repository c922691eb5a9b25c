#pragma once
// Replacing a file in one step, so that a save either puts the complete new
// content in place or leaves the old file byte for byte: the settings file,
// the autostart entry and the render tool's output all go through here. It
// decides nothing about what the content is. POSIX files only.

#include <string>
#include <string_view>
#include <sys/types.h>

#include "errors/Failure.h"

// How a file is named in a failure's text: "settings file" gives "Cannot
// write the settings file /x/abacino.ini: Permission denied"; an empty kind
// gives "Cannot write out/a.png: No space left on device".
struct FileKind {
    std::string_view name;
    // The permission bits of a file that does not exist yet, less the umask.
    mode_t newFileMode = 0644;
};

// Refuses a path whose file (after its symbolic links) exists and is not a
// regular file: a folder, a named pipe, a device node or a socket, which
// replacing would destroy ("it is not a regular file"). A missing file, or
// a dangling link, is no refusal. The text is as replaceFileAtomically's.
Outcome checkReplaceable(const std::string& path, const FileKind& kind);

// Replaces the file's content with bytes: a temporary file
// ".NAME.tmp-PID-N" in the same folder is written in full, flushed to disk
// and renamed over the file, then the folder is flushed. A symbolic link is
// followed to the file it finally names, which is replaced while the link
// stays a link; a dangling link gets its target created. Only a regular
// file is ever replaced (see checkReplaceable). The file keeps its
// permission bits (and, where the process may set them, its owner). A file
// with no write permission bit is refused even for root, since its owner
// marked it as not to be changed. Temporary files of this name left by
// processes that no longer run (one killed during a save) are removed
// first. On failure the temporary file is removed and the old file is as it
// was.
Outcome replaceFileAtomically(const std::string& path, std::string_view bytes, const FileKind& kind);
