// The clock's local time, read from the C library twice a minute and added
// up in between, must read as the C library's own conversion at every
// second: across changes to and from summer time, in zones half or three
// quarters of an hour off UTC, at a change of offset in the middle of a
// minute, at a leap second, and when the wall clock jumps either way; and
// an instant is shown as the second it falls in, before 1970 and after 2262
// too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "desk/LocalTime.h"

namespace {

using namespace std::chrono;

// Runs the body with TZ set to the zone, and puts the old one back.
class InZone {
public:
    explicit InZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    InZone(const InZone&) = delete;
    InZone& operator=(const InZone&) = delete;

private:
    std::optional<std::string> m_old;
};

// Whether the C library finds the zone's file, where it looks: TZDIR or the
// system's folder. Debian 13 keeps the right/ zones, which count leap seconds,
// in a package of their own (tzdata-legacy) that a system may lack.
bool zoneIsInstalled(const char* zone)
{
    const char* dir = std::getenv("TZDIR");
    const std::filesystem::path folder = dir && *dir ? dir : "/usr/share/zoneinfo";
    std::error_code error;
    return std::filesystem::is_regular_file(folder / zone, error);
}

std::string text(const LocalTime& t)
{
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month, t.date.day,
                  t.time.hour, t.time.minute, t.time.second);
    return out;
}

sys_seconds at(int y, unsigned m, unsigned d, int h, int min, int s)
{
    return sys_days{year{y} / m / d} + hours{h} + minutes{min} + seconds{s};
}

// An instant with a fraction of a second, for the tables below.
struct FarCase {
    const char* zone;
    WallTime when;
    const char* shown;
};

// Every second from `from` for `count` seconds, read by one clock in turn.
void expectEverySecondAgrees(sys_seconds from, int count)
{
    LocalClock clock;
    for (int i = 0; i < count; ++i) {
        const sys_seconds second = from + seconds{i};
        const auto when = second + milliseconds{4};
        ASSERT_EQ(text(clock.at(when)), text(localTime(when))) << "at " << second.time_since_epoch().count();
    }
}

struct ZoneCase {
    const char* zone;
    sys_seconds around; // a change of offset, or any instant for a zone without one
};

class LocalClockAcrossChanges : public testing::TestWithParam<ZoneCase> {};

TEST_P(LocalClockAcrossChanges, ReadsAsTheCLibraryAtEverySecond)
{
    // A zone the C library cannot find reads as UTC, which would pass
    // without trying what the case is there for.
    if (!zoneIsInstalled(GetParam().zone))
        GTEST_SKIP() << "the time zone " << GetParam().zone << " is not installed";
    const InZone zone(GetParam().zone);
    expectEverySecondAgrees(GetParam().around - hours{2}, 4 * 3600);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalClockAcrossChanges,
    testing::Values(
        // To and from summer time at 01:00 UTC.
        ZoneCase{"Europe/Berlin", at(2026, 3, 29, 1, 0, 0)}, ZoneCase{"Europe/Berlin", at(2026, 10, 25, 1, 0, 0)},
        // At 02:00 local on either side of the Atlantic.
        ZoneCase{"America/New_York", at(2026, 3, 8, 7, 0, 0)},
        ZoneCase{"America/New_York", at(2026, 11, 1, 6, 0, 0)},
        // Summer time of half an hour.
        ZoneCase{"Australia/Lord_Howe", at(2026, 4, 4, 15, 0, 0)},
        // Five hours and three quarters ahead, and a local midnight on the way.
        ZoneCase{"Asia/Kathmandu", at(2026, 6, 30, 18, 15, 0)},
        // Liberia left -0:44:30 for UTC at 1972-01-07 00:44:30 UTC: in the
        // middle of a minute.
        ZoneCase{"Africa/Monrovia", at(1972, 1, 7, 0, 44, 30)},
        // A leap second, 23:59:60 on the last day of 2016, where it is counted.
        ZoneCase{"right/UTC", at(2017, 1, 1, 0, 0, 0)},
        // Midnight of a new year in UTC itself.
        ZoneCase{"UTC", at(2027, 1, 1, 0, 0, 0)}),
    [](const testing::TestParamInfo<ZoneCase>& param) {
        std::string name = std::string(param.param.zone) + "_" + std::to_string(param.index);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(LocalClock, TheZonesAreTheRealOnes)
{
    // Without the zone files every zone reads as UTC, and the tests above
    // would prove nothing.
    const InZone zone("Europe/Berlin");
    EXPECT_EQ(text(localTime(at(2026, 7, 1, 12, 0, 0))), "2026-07-01 14:00:00");
    if (!zoneIsInstalled("right/UTC"))
        GTEST_SKIP() << "the leap-second zone right/UTC is not installed (Debian 13: package tzdata-legacy)";
    const InZone leap("right/UTC");
    EXPECT_EQ(text(localTime(at(2017, 1, 1, 0, 0, 0) - seconds{1} + seconds{27})), "2016-12-31 23:59:60");
}

TEST(LocalClock, FollowsTheWallClockWhereverItJumps)
{
    // Late ticks, a clock set back, a suspend over days, times before 1970:
    // one clock read at instants in no order agrees with the C library.
    const InZone zone("Europe/Berlin");
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<long long> seconds_(-2'000'000'000LL, 4'000'000'000LL);
    std::uniform_int_distribution<int> step(-90, 90);
    LocalClock clock;
    sys_seconds second{seconds{seconds_(random)}};
    for (int i = 0; i < 20000; ++i) {
        second = i % 50 == 0 ? sys_seconds{seconds{seconds_(random)}} : second + seconds{step(random)};
        ASSERT_EQ(text(clock.at(second)), text(localTime(second))) << second.time_since_epoch().count();
    }
}

TEST(LocalClock, AnInstantIsShownAsTheSecondItFallsInFromYearOneToYearNineThousandNineHundredAndNinetyNine)
{
    // Before 1970 the second an instant falls in is the one nearer the
    // past: rounded toward zero, half a second before 1970 would read as
    // midnight, a second early. After 2262 nanoseconds since 1970 no longer
    // fit in 64 bits; the clock's microseconds do.
    const FarCase cases[] = {
        {"UTC", WallTime{-500ms}, "1969-12-31 23:59:59"},
        {"UTC", WallTime{-1us}, "1969-12-31 23:59:59"},
        {"UTC", WallTime{-1s}, "1969-12-31 23:59:59"},
        {"UTC", WallTime{-1s - 1us}, "1969-12-31 23:59:58"},
        {"UTC", WallTime{0us}, "1970-01-01 00:00:00"},
        {"UTC", WallTime{999'999us}, "1970-01-01 00:00:00"},
        {"Europe/Berlin", at(1969, 7, 20, 20, 17, 40) + 750ms, "1969-07-20 21:17:40"},
        {"Europe/Berlin", at(1969, 7, 20, 20, 17, 40) - 250ms, "1969-07-20 21:17:39"},
        {"UTC", sys_days{year{1} / 1 / 1} + 500ms, "0001-01-01 00:00:00"},
        {"UTC", sys_days{year{1} / 1 / 1} - 1us, "0000-12-31 23:59:59"},
        {"UTC", at(2262, 4, 11, 23, 47, 16) + 854'775us, "2262-04-11 23:47:16"},
        {"UTC", at(2262, 4, 11, 23, 47, 17), "2262-04-11 23:47:17"},
        {"UTC", at(3000, 2, 28, 23, 59, 59) + 999'999us, "3000-02-28 23:59:59"},
        {"Europe/Berlin", at(9999, 12, 31, 22, 59, 59) + 999'999us, "9999-12-31 23:59:59"},
        {"UTC", WallClock::fromKernel(10'000'000'000, 999'999'999), "2286-11-20 17:46:40"},
        {"UTC", WallClock::fromKernel(-1, 500'000'000), "1969-12-31 23:59:59"},
    };
    for (const FarCase& row : cases) {
        SCOPED_TRACE(::testing::Message() << row.zone << " " << row.when.time_since_epoch().count() << " us");
        const InZone zone(row.zone);
        EXPECT_EQ(text(localTime(row.when)), row.shown);
        LocalClock clock;
        EXPECT_EQ(text(clock.at(row.when)), row.shown);
    }
}

TEST(LocalClock, FollowsANewZoneFromTheSecondItIsToldOf)
{
    // Half-way through a minute the C library is given another zone; the
    // clock's offset for that minute goes with the old one.
    const sys_seconds noon = at(2026, 7, 1, 12, 0, 0);
    const InZone berlin("Europe/Berlin");
    LocalClock clock;
    EXPECT_EQ(text(clock.at(noon + 10s)), "2026-07-01 14:00:10");
    const InZone kathmandu("Asia/Kathmandu");
    clock.zoneChanged();
    EXPECT_EQ(text(clock.at(noon + 11s)), "2026-07-01 17:45:11");
    EXPECT_EQ(text(clock.at(noon + 12s)), "2026-07-01 17:45:12");
}

} // namespace
