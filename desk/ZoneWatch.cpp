#include "desk/ZoneWatch.h"

#include "desk/DirectCall.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

[[gnu::hot]] FileStamp statFile(const char* path)
{
    struct stat status{};
    if (direct::stat(path, &status) != 0)
        return {};
    return {true,
            static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec),
            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

std::string zoneFilePath(const char* tz, const char* tzdir)
{
    // The C library's own rules: no TZ is the system's zone; an empty one
    // is UTC's file; a leading colon is dropped; a name that is no path is
    // looked for in the zone folder.
    if (!tz)
        return "/etc/localtime";
    std::string name = *tz == '\0' ? "Universal" : tz;
    if (name.front() == ':')
        name.erase(0, 1);
    if (name.empty())
        return {};
    if (name.front() == '/')
        return name;
    // A rule such as "CET-1CEST,M3.5.0,M10.5.0/3" is read when no file of
    // that name exists; the watch then waits for one that never comes.
    const std::string folder = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
    return folder + "/" + name;
}

void rereadZone()
{
    // The C library reads the zone file again only when TZ is not what it
    // was at the last tzset, and with TZ unset only when the file's inode
    // or modification second differ. A rule of no file in between makes it
    // read the file afresh in every case.
    const char* tz = std::getenv("TZ");
    const std::string saved = tz ? tz : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

ZoneWatch::ZoneWatch(FileProbe probe)
    : m_probe(probe)
    , m_path(zoneFilePath(std::getenv("TZ"), std::getenv("TZDIR")))
    , m_stamp(m_path.empty() ? FileStamp{} : m_probe(m_path.c_str()))
{
}

[[gnu::hot]] bool ZoneWatch::changed()
{
    if (m_path.empty())
        return false;
    const FileStamp stamp = m_probe(m_path.c_str());
    if (!stamp.exists || stamp == m_stamp)
        return false;
    m_stamp = stamp;
    rereadZone();
    return true;
}
