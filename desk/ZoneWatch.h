#pragma once
// Notices a new time zone while the program runs: `timedatectl
// set-timezone` puts another /etc/localtime in place, a traveller's laptop
// changes it on arrival, an update of the zone rules rewrites the file TZ
// names. The C library reads that file once and never looks at it again, so
// the file is looked at once a second (one stat: it follows a link to where
// the link now points), and when it is another file or was rewritten the C
// library is made to read it afresh.
//
// A watch by inotify would cost the idle second nothing at all, but it
// cannot see a file mounted over /etc/localtime, and following a link's
// target, its folder and the link itself takes three watches that must be
// moved whenever the link does.

#include <cstdint>
#include <string>

// What tells one version of a file from another.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// How a file's stamp is read; the tests pass their own.
using FileProbe = FileStamp (*)(const char* path);

// The stamp of the file at the path, a link followed.
FileStamp statFile(const char* path);

// The file the C library reads the local zone from, for a value of TZ
// (null: TZ is not set) and of TZDIR (null: not set). Empty when there is
// no such file name, as for TZ set to a rule such as "CET-1CEST".
std::string zoneFilePath(const char* tz, const char* tzdir);

// Makes the C library read its zone file again, even when TZ names the
// same file as before.
void rereadZone();

class ZoneWatch {
public:
    // Reads TZ and TZDIR, and the zone file's stamp, now.
    explicit ZoneWatch(FileProbe probe = statFile);

    // Whether the zone file is another one, or was changed, since the last
    // call; when it is, the C library has read it again. A file that is
    // missing for a moment, as when it is being replaced, is no change: the
    // zone stays what it was until a file is there again.
    bool changed();

    const std::string& path() const { return m_path; }

private:
    FileProbe m_probe;
    std::string m_path;
    FileStamp m_stamp;
};
