#include "files/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileHandle.h"

namespace {

// Linux gives up on a chain of links after this many, and so does this.
constexpr int linkHopLimit = 40;

// The folder part of a path: "/a/b" gives "/a", "b" gives ".".
std::string folderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string namePart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The target of one symbolic link, relative targets taken from the link's
// folder; nothing when it cannot be read, with errno set.
std::optional<std::string> readLink(const std::string& link, std::size_t sizeHint)
{
    // Links in /proc report a size of 0, so the buffer grows until the
    // target fits.
    std::string buffer(sizeHint + 1 < 256 ? 256 : sizeHint + 1, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    if (!buffer.empty() && buffer[0] == '/') {
        return buffer;
    }
    return folderPart(link) + "/" + buffer;
}

// The file that path finally names, following symbolic links; a path that
// does not exist (a new file or a dangling link's target) is the answer
// itself. Nothing on failure, with errno set.
std::optional<std::string> resolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < linkHopLimit; ++hop) {
        struct stat status { };
        if (lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return current;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return current;
        }
        const auto target = readLink(current, static_cast<std::size_t>(status.st_size));
        if (!target) {
            return std::nullopt;
        }
        current = *target;
    }
    errno = ELOOP;
    return std::nullopt;
}

Outcome writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::string temporaryPrefix(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." + target : target.substr(0, slash + 1) + "." + target.substr(slash + 1);
}

// The process id in a temporary file's name ".NAME.tmp-PID-N" once
// ".NAME.tmp-" is taken off, or nothing when the rest is not of that form.
std::optional<pid_t> temporaryOwner(std::string_view rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size() || dash > 9) {
        return std::nullopt;
    }
    if (rest.find_first_not_of("0123456789") != dash
        || rest.find_first_not_of("0123456789", dash + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    pid_t pid = 0;
    for (const char digit : rest.substr(0, dash)) {
        pid = pid * 10 + (digit - '0');
    }
    return pid;
}

// Removes the temporary files of target's name that a save cut short left
// behind: those of this user whose process no longer runs. This process
// writes one file at a time, so a file with its own id is a leftover too,
// of an earlier process that had the same id. A process of another user,
// which kill cannot signal, counts as running.
void removeLeftovers(const std::string& target)
{
    const std::string folder = folderPart(target);
    const std::string prefix = "." + namePart(target) + ".tmp-";
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const int folderFd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) {
            continue;
        }
        const auto owner = temporaryOwner(name.substr(prefix.size()));
        if (!owner || *owner <= 0) {
            continue;
        }
        if (*owner != getpid() && !(kill(*owner, 0) != 0 && errno == ESRCH)) {
            continue;
        }
        struct stat status { };
        if (fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && status.st_uid == geteuid()) {
            unlinkat(folderFd, entry->d_name, 0);
        }
    }
    closedir(listing);
}

// A new name beside target for the temporary file, created exclusively so
// that no other file is ever overwritten by it.
FileHandle createTemporary(const std::string& target, mode_t mode, std::string& tempPath)
{
    const std::string prefix = temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = prefix + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return FileHandle(fd);
        }
    }
    return FileHandle(-1);
}

// Flushes the folder's entry for the renamed file. The new file is already
// in place by then, so a file system that cannot do this is no failure.
void syncFolder(const std::string& folder)
{
    FileHandle dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        fsync(dir.get());
    }
}

// The steps after the checks: write the temporary file and rename it over
// target. Returns the system's reason on failure, the temporary file gone.
Outcome writeAndRename(const std::string& target, const struct stat* old, std::string_view bytes, mode_t newMode)
{
    std::string tempPath;
    FileHandle file = createTemporary(target, old != nullptr ? 0600 : newMode, tempPath);
    if (!file.valid()) {
        return fail(std::strerror(errno));
    }
    Outcome outcome;
    if (old != nullptr) {
        if (fchmod(file.get(), old->st_mode & 0777) != 0) {
            outcome = fail(std::strerror(errno));
        }
        // Only root can give the file back to another owner; anyone else
        // already owns what they may replace, so a refusal changes nothing.
        if (!outcome && (old->st_uid != geteuid() || old->st_gid != getegid())) {
            [[maybe_unused]] const int ignored = fchown(file.get(), old->st_uid, old->st_gid);
        }
    }
    if (!outcome) {
        outcome = writeAll(file.get(), bytes);
    }
    if (!outcome && fsync(file.get()) != 0) {
        outcome = fail(std::strerror(errno));
    }
    if (!outcome && file.reset() != 0) {
        outcome = fail(std::strerror(errno));
    }
    if (!outcome && rename(tempPath.c_str(), target.c_str()) != 0) {
        outcome = fail(std::strerror(errno));
    }
    if (outcome) {
        file.reset();
        unlink(tempPath.c_str());
        return outcome;
    }
    syncFolder(folderPart(target));
    return std::nullopt;
}

Outcome refuseUnlessRegular(const struct stat& old)
{
    if (!S_ISREG(old.st_mode)) {
        return fail("it is not a regular file");
    }
    return std::nullopt;
}

// Why the existing file may not be replaced, or nothing.
Outcome checkWritable(const std::string& target, const struct stat& old)
{
    // rename would replace a read-only file as readily as any other, so its
    // mode is tested here; the bits are read directly because root passes
    // every access() test.
    if ((old.st_mode & 0222) == 0) {
        return fail(std::strerror(EACCES));
    }
    if (access(target.c_str(), W_OK) != 0) {
        return fail(std::strerror(errno));
    }
    return std::nullopt;
}

// The file a path finally names and its status, when it exists.
struct Target {
    std::optional<std::string> path;
    bool exists = false;
    // errno of the step that failed, kept before anything else can change it.
    int error = 0;
    struct stat status { };
};

Target findTarget(const std::string& path)
{
    Target target;
    target.path = resolveLinks(path);
    if (target.path) {
        target.exists = stat(target.path->c_str(), &target.status) == 0;
    }
    if (!target.path || !target.exists) {
        target.error = errno;
    }
    return target;
}

// The failure's text for path: "Cannot write the settings file /x (a link
// to /y): reason".
Failure writeFailure(const std::string& path, const Target& target, const FileKind& kind, std::string_view reason)
{
    std::string text = "Cannot write ";
    if (!kind.name.empty()) {
        text += "the " + std::string(kind.name) + " ";
    }
    text += path;
    if (target.path && *target.path != path) {
        text += " (a link to " + *target.path + ")";
    }
    return Failure{text + ": " + std::string(reason)};
}

// Nothing when the path's file was found or is missing; otherwise why it
// could not be looked at.
Outcome findFailure(const std::string& path, const Target& target, const FileKind& kind)
{
    if (!target.path || (!target.exists && target.error != ENOENT)) {
        return writeFailure(path, target, kind, std::strerror(target.error));
    }
    return std::nullopt;
}

} // namespace

Outcome checkReplaceable(const std::string& path, const FileKind& kind)
{
    const Target target = findTarget(path);
    if (Outcome failure = findFailure(path, target, kind)) {
        return failure;
    }
    if (target.exists) {
        if (const Outcome refusal = refuseUnlessRegular(target.status)) {
            return writeFailure(path, target, kind, refusal->text);
        }
    }
    return std::nullopt;
}

Outcome replaceFileAtomically(const std::string& path, std::string_view bytes, const FileKind& kind)
{
    const Target target = findTarget(path);
    if (Outcome failure = findFailure(path, target, kind)) {
        return failure;
    }
    if (target.exists) {
        Outcome refusal = refuseUnlessRegular(target.status);
        if (!refusal) {
            refusal = checkWritable(*target.path, target.status);
        }
        if (refusal) {
            return writeFailure(path, target, kind, refusal->text);
        }
    }
    removeLeftovers(*target.path);
    if (const Outcome refusal = writeAndRename(*target.path, target.exists ? &target.status : nullptr, bytes,
                                               kind.newFileMode)) {
        return writeFailure(path, target, kind, refusal->text);
    }
    return std::nullopt;
}
