/*
 * Reads the settings file into memory under a size limit and creates the folders a save needs.
 * Both functions return nothing on success and a failure with the system's reason otherwise. A
 * missing file counts as success with empty text, so a first save can read, then create the
 * folder, then write.
 */
#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileHandle.h"

namespace {

std::string readFailure(const std::string& path, std::string_view reason)
{
    return "Cannot read the settings file " + path + ": " + std::string(reason);
}

} // namespace

Outcome readSettingsFile(const std::string& path, std::string& text)
{
    text.clear();
    // O_NONBLOCK keeps a named pipe in the file's place from stopping the
    // program; fstat then turns it away.
    FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        // ENOENT also covers a missing folder on the way to the file, the usual state before the
        // first save.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return fail(readFailure(path, std::strerror(errno)));
    }
    struct stat status { };
    if (fstat(file.get(), &status) != 0) {
        return fail(readFailure(path, std::strerror(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(readFailure(path, "it is not a regular file"));
    }
    const std::string tooLarge = "it is larger than " + std::to_string(settingsFileLimit >> 20) + " MiB";
    // Tested before memory is reserved for the text; a file of exactly the limit is still
    // accepted.
    if (static_cast<std::size_t>(status.st_size) > settingsFileLimit) {
        return fail(readFailure(path, tooLarge));
    }
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            text.clear();
            return fail(readFailure(path, std::strerror(errno)));
        }
        if (count == 0) {
            return std::nullopt;
        }
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(count) > settingsFileLimit) {
            // The chunks read so far are dropped, so a caller never gets part of a file along with
            // a failure.
            text.clear();
            return fail(readFailure(path, tooLarge));
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

Outcome createFolders(const std::string& folder, std::string_view folderKind)
{
    // Each pass takes a longer prefix, parents first: "/a/b" gives "/a", then "/a/b". The search
    // starts at 1 to pass over a leading "/", and the last pass, with end at npos, takes the whole
    // path.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        struct stat status { };
        if (!part.empty() && stat(part.c_str(), &status) != 0) {
            // EEXIST is no failure, because another process may have made the folder between stat
            // and mkdir.
            if (errno != ENOENT || (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
                return fail("Cannot create the " + std::string(folderKind) + " " + part + ": " + std::strerror(errno));
            }
        } else if (!part.empty() && !S_ISDIR(status.st_mode)) {
            // stat succeeded here and set no errno, so the reason is given outright.
            return fail("Cannot create the " + std::string(folderKind) + " " + part + ": " + std::strerror(ENOTDIR));
        }
        if (end == std::string::npos) {
            return std::nullopt;
        }
    }
}
