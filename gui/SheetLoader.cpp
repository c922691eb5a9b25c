#include "gui/SheetLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/BmpReader.h"
#include "display/GlyphSheet.h"

namespace {

// The largest picture a sheet may come from, at 32 bits a pixel, with room
// for the longest headers and a full palette. Bytes past this are never
// needed, so they are never read.
constexpr std::size_t largestFile = static_cast<std::size_t>(bmp::largestPixels) * 4 + 4096;

// Reads at most largestFile bytes; false with errno set on a read error.
bool readPrefix(int fd, std::vector<std::uint8_t>& bytes, std::size_t size)
{
    bytes.resize(std::min(size, largestFile));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t count = read(fd, bytes.data() + got, bytes.size() - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    // The file may have shrunk since it was measured.
    bytes.resize(got);
    return true;
}

} // namespace

Outcome loadBmpPicture(const std::string& path, Bitmap& picture)
{
    // O_NONBLOCK: a named pipe or a device in the file's place must not stop
    // the program; fstat then turns it away unread.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot open " + path + ": " + std::strerror(errno));
    struct stat status { };
    std::vector<std::uint8_t> bytes;
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const bool read = regular && readPrefix(fd, bytes, static_cast<std::size_t>(status.st_size));
    const int readError = errno;
    close(fd);
    if (regular && !read)
        return fail("Cannot open " + path + ": " + std::strerror(readError));
    auto decoded = regular ? decodeBmp(bytes, sheet::width, sheet::height) : std::nullopt;
    if (!decoded)
        return fail(path + " is not a valid bitmap.");
    picture = std::move(*decoded);
    return {};
}
