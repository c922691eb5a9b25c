#include "settings/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/SettingsPath.h"

namespace {

// Linux gives up on a chain of links after this many, and so does this.
constexpr int linkHopLimit = 40;

std::string readFailure(const std::string& path, std::string_view reason)
{
    return "Cannot read the settings file " + path + ": " + std::string(reason);
}

// A file descriptor closed when it goes out of scope, for the paths that
// give up half way.
class FileHandle {
public:
    explicit FileHandle(int fd)
        : m_fd(fd)
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that the error of close itself can be seen.
    int reset()
    {
        const int result = m_fd >= 0 ? close(m_fd) : 0;
        m_fd = -1;
        return result;
    }

private:
    int m_fd = -1;
};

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
    return folderOf(link) + "/" + buffer;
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

Outcome writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(std::strerror(errno));
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// A new name beside target for the temporary file, created exclusively so
// that no other file is ever overwritten by it.
FileHandle createTemporary(const std::string& target, mode_t mode, std::string& tempPath)
{
    const std::size_t slash = target.rfind('/');
    const std::string prefix =
        slash == std::string::npos ? "." + target : target.substr(0, slash + 1) + "." + target.substr(slash + 1);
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
Outcome writeAndRename(const std::string& target, const struct stat* old, std::string_view text)
{
    std::string tempPath;
    FileHandle file = createTemporary(target, old != nullptr ? 0600 : 0644, tempPath);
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
        outcome = writeAll(file.get(), text);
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
    syncFolder(folderOf(target));
    return std::nullopt;
}

// Why the existing file may not be replaced, or nothing.
Outcome checkReplaceable(const std::string& target, const struct stat& old)
{
    if (!S_ISREG(old.st_mode)) {
        return fail("it is not a regular file");
    }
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

} // namespace

Outcome readSettingsFile(const std::string& path, std::string& text)
{
    text.clear();
    // O_NONBLOCK keeps a named pipe in the file's place from stopping the
    // program; fstat then turns it away.
    FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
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
            text.clear();
            return fail(readFailure(path, tooLarge));
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

Outcome createFolders(const std::string& folder, std::string_view folderKind)
{
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        struct stat status { };
        if (!part.empty() && stat(part.c_str(), &status) != 0) {
            if (errno != ENOENT || (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
                return fail("Cannot create the " + std::string(folderKind) + " " + part + ": " + std::strerror(errno));
            }
        } else if (!part.empty() && !S_ISDIR(status.st_mode)) {
            return fail("Cannot create the " + std::string(folderKind) + " " + part + ": " + std::strerror(ENOTDIR));
        }
        if (end == std::string::npos) {
            return std::nullopt;
        }
    }
}

Outcome replaceFileAtomically(const std::string& path, std::string_view text, std::string_view fileKind)
{
    const auto target = resolveLinks(path);
    const auto failure = [&](const Failure& reason) {
        std::string name = path;
        if (target && *target != path) {
            name += " (a link to " + *target + ")";
        }
        return fail("Cannot write the " + std::string(fileKind) + " " + name + ": " + reason.text);
    };
    if (!target) {
        return failure(Failure{std::strerror(errno)});
    }
    struct stat old { };
    const bool exists = stat(target->c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return failure(Failure{std::strerror(errno)});
    }
    if (exists) {
        if (const Outcome refusal = checkReplaceable(*target, old)) {
            return failure(*refusal);
        }
    }
    if (const Outcome refusal = writeAndRename(*target, exists ? &old : nullptr, text)) {
        return failure(*refusal);
    }
    return std::nullopt;
}
