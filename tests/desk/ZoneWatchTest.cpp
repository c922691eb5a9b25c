// A new time zone while the program runs: the file the C library reads it
// from is found as the C library finds it, a change of that file is noticed
// at the next look and read afresh, and a look at a file that has not
// changed does nothing.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "desk/LocalTime.h"
#include "desk/ZoneWatch.h"
#include "tests/support/AllocationCount.h"

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

struct PathRow {
    const char* tz;
    const char* tzdir;
    const char* path;
};

TEST(ZoneWatch, LooksAtTheFileTheCLibraryReadsTheZoneFrom)
{
    const PathRow rows[] = {
        {nullptr, nullptr, "/etc/localtime"},
        {nullptr, "/opt/zones", "/etc/localtime"},
        {"Europe/Berlin", nullptr, "/usr/share/zoneinfo/Europe/Berlin"},
        {":Europe/Berlin", nullptr, "/usr/share/zoneinfo/Europe/Berlin"},
        {"Europe/Berlin", "/opt/zones", "/opt/zones/Europe/Berlin"},
        {"Europe/Berlin", "", "/usr/share/zoneinfo/Europe/Berlin"},
        {"/home/traveller/zone", nullptr, "/home/traveller/zone"},
        {":/home/traveller/zone", "/opt/zones", "/home/traveller/zone"},
        {"", nullptr, "/usr/share/zoneinfo/Universal"},
        {":", nullptr, ""},
        {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr, "/usr/share/zoneinfo/CET-1CEST,M3.5.0,M10.5.0/3"},
    };
    for (const PathRow& row : rows)
        EXPECT_EQ(zoneFilePath(row.tz, row.tzdir), row.path)
            << "TZ " << (row.tz ? row.tz : "unset") << ", TZDIR " << (row.tzdir ? row.tzdir : "unset");
}

// A zone file in a folder of the test's own, named by TZ while the test
// runs.
class ZoneFile : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/zonewatch-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        m_zone = m_folder / "localtime";
        if (const char* old = std::getenv("TZ"))
            m_oldTz = old;
        put("Europe/Berlin");
        setenv("TZ", m_zone.c_str(), 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_oldTz)
            setenv("TZ", m_oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        fs::remove_all(m_folder);
    }

    // Puts the system's zone NAME in place of the file, as timedatectl and
    // package updates do: written beside it, then renamed over it.
    void put(const char* name)
    {
        const fs::path next = m_folder / "localtime.new";
        fs::copy_file(fs::path("/usr/share/zoneinfo") / name, next, fs::copy_options::overwrite_existing);
        fs::rename(next, m_zone);
    }

    fs::path m_folder;
    fs::path m_zone;
    std::optional<std::string> m_oldTz;
};

std::string clockText(LocalClock& clock, sys_seconds when)
{
    const TimeOfDay t = clock.at(when).time;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return out;
}

TEST_F(ZoneFile, ANewZoneFileIsReadAtTheNextLookAndTheClockFollowsIt)
{
    const sys_seconds noon = sys_days{2026y / 7 / 1} + 12h;
    ZoneWatch watch;
    LocalClock clock;
    EXPECT_EQ(watch.path(), m_zone.string());
    EXPECT_EQ(clockText(clock, noon), "14:00:00");
    EXPECT_FALSE(watch.changed());

    // The traveller lands in Kathmandu, half-way through a minute.
    put("Asia/Kathmandu");
    EXPECT_EQ(clockText(clock, noon + 30s), "14:00:30") << "the C library still has the old zone";
    ASSERT_TRUE(watch.changed());
    clock.zoneChanged();
    EXPECT_EQ(clockText(clock, noon + 31s), "17:45:31");
    EXPECT_FALSE(watch.changed()) << "once for each change";

    // A file rewritten where it lies, not replaced, is a change too.
    fs::copy_file("/usr/share/zoneinfo/America/New_York", m_zone, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(watch.changed());
    clock.zoneChanged();
    EXPECT_EQ(clockText(clock, noon + 32s), "08:00:32");
}

TEST_F(ZoneFile, AZoneFileMissingForAMomentKeepsTheZoneItWas)
{
    const sys_seconds noon = sys_days{2026y / 7 / 1} + 12h;
    ZoneWatch watch;
    LocalClock clock;
    fs::remove(m_zone);
    EXPECT_FALSE(watch.changed());
    clock.zoneChanged();
    EXPECT_EQ(clockText(clock, noon), "14:00:00") << "not UTC";
    put("Asia/Kathmandu");
    ASSERT_TRUE(watch.changed());
    clock.zoneChanged();
    EXPECT_EQ(clockText(clock, noon + 1s), "17:45:01");
}

// The stamp is read by a call made straight to the kernel: it must read
// what the C library's stat reads, a link followed, and nothing for a file
// that is not there.
TEST_F(ZoneFile, TheStampIsWhatTheCLibrarysStatReads)
{
    const fs::path link = m_folder / "link";
    fs::create_symlink(m_zone, link);
    for (const fs::path& path : {m_zone, link, fs::path("/usr/share/zoneinfo/Asia/Kathmandu")}) {
        struct stat status{};
        ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
        const FileStamp stamp = statFile(path.c_str());
        EXPECT_TRUE(stamp.exists) << path;
        EXPECT_EQ(stamp.device, static_cast<std::uint64_t>(status.st_dev)) << path;
        EXPECT_EQ(stamp.inode, static_cast<std::uint64_t>(status.st_ino)) << path;
        EXPECT_EQ(stamp.size, static_cast<std::int64_t>(status.st_size)) << path;
        EXPECT_EQ(stamp.modifiedSeconds, static_cast<std::int64_t>(status.st_mtim.tv_sec)) << path;
        EXPECT_EQ(stamp.modifiedNanoseconds, static_cast<std::int64_t>(status.st_mtim.tv_nsec)) << path;
    }
    EXPECT_FALSE(statFile((m_folder / "none").c_str()).exists);
    EXPECT_EQ(statFile((m_folder / "none").c_str()), FileStamp{});
}

// A probe of the test's own: the stamp it is set to, and how often it was
// asked.
FileStamp probeStamp{true, 8, 100, 2000, 1'700'000'000, 0};
int probeCalls = 0;

FileStamp fakeProbe(const char*)
{
    ++probeCalls;
    return probeStamp;
}

TEST(ZoneWatch, EachPartOfTheStampTellsANewFileAndNoneIsANewZone)
{
    setenv("TZ", "Europe/Berlin", 1);
    probeStamp = {true, 8, 100, 2000, 1'700'000'000, 0};
    ZoneWatch watch(fakeProbe);
    EXPECT_FALSE(watch.changed());
    EXPECT_FALSE(watch.changed());
    probeStamp.inode = 101;
    EXPECT_TRUE(watch.changed()) << "another file";
    probeStamp.device = 9;
    EXPECT_TRUE(watch.changed()) << "a file of another file system mounted over it";
    probeStamp.size = 2001;
    EXPECT_TRUE(watch.changed()) << "rewritten";
    probeStamp.modifiedNanoseconds = 1;
    EXPECT_TRUE(watch.changed()) << "rewritten within the same second";
    probeStamp.exists = false;
    EXPECT_FALSE(watch.changed()) << "gone for a moment";
    probeStamp.exists = true;
    EXPECT_FALSE(watch.changed()) << "back as it was";
    unsetenv("TZ");
}

TEST(ZoneWatch, AZoneOfNoFileIsNeverLookedFor)
{
    setenv("TZ", ":", 1);
    probeCalls = 0;
    ZoneWatch watch(fakeProbe);
    EXPECT_FALSE(watch.changed());
    EXPECT_EQ(probeCalls, 0);
    unsetenv("TZ");
}

TEST_F(ZoneFile, LookingAtTheZoneEverySecondAllocatesNothing)
{
    ZoneWatch watch;
    LocalClock clock;
    const sys_seconds start = sys_days{2026y / 3 / 29} + 30min;
    (void)clock.at(start);
    const long before = allocationCount();
    bool changed = false;
    for (int second = 1; second <= 90; ++second) {
        changed |= watch.changed();
        (void)clock.at(start + seconds{second});
    }
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_FALSE(changed);
}

} // namespace
