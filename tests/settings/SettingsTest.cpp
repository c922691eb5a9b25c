/*
 * Checks that settings are read from INI text and written back into it without harm to the rest.
 * IniText holds the text, readSettings takes values from its Calc section and writeSettings
 * changes the text in memory, so results are compared byte for byte and no file is touched. Tables
 * cover single values, while the helpers in the middle split a text into lines before and after a
 * save and match them in order. The last tests cover the different line endings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniText.h"
#include "settings/Settings.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view defaultsFile =
    "[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250\n";

// Values unlike every default, so that a key left unwritten shows.
constexpr Settings savedValues{-5, 7, 13, 24, 1, 815, -412};

// The eight lines are the section header and seven keys. Zoom is unset in a default Settings and
// therefore has no line.
TEST(SettingsValues, NewFileHoldsTheEightLines)
{
    IniText ini;
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(), defaultsFile);
}

TEST(SettingsValues, EmptyTextGivesTheDefaults)
{
    EXPECT_EQ(readSettings(IniText()), Settings{});
    EXPECT_EQ(readSettings(IniText("[Other]\nLeft=1\n")), Settings{});
}

TEST(SettingsValues, HexadecimalAndGarbageValues)
{
    const IniText ini(
        "[Calc]\nLeft=0x64\nTop=$64\nWidth=abc\nHeight=24\nCalDisp=7\n"
        "CalLeft=-3\nCalTop=12abc\n");
    // 0x64 and $64 both give 100. The values abc and 12abc fall back to 9 and 250, so a number
    // with a tail is not cut down to 12, and CalDisp keeps its 7 without a range check.
    EXPECT_EQ(readSettings(ini), (Settings{100, 100, 9, 24, 7, -3, 250}));
}

struct ZoomRow {
    std::string_view text;
    // Empty means that the key is missing from the Calc section. A key with an unreadable value
    // gives 0 instead, as the row with "big" shows.
    std::optional<std::int32_t> zoom;
};

TEST(SettingsValues, ZoomIsReadOnlyWhereTheFileHasTheKey)
{
    const std::array<ZoomRow, 6> rows{{
        {"[Calc]\nLeft=1\n", std::nullopt},
        {"[Calc]\nZoom=2\n", 2},
        {"[calc]\n  zoom = 0x3 \n", 3},
        {"[Calc]\nZoom=9\n", 9},
        {"[Calc]\nZoom=big\n", 0},
        {"[Other]\nZoom=2\n", std::nullopt},
    }};
    for (const ZoomRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(readSettings(IniText(row.text)).zoom, row.zoom);
    }
}

TEST(SettingsValues, ZoomIsWrittenAfterTheSevenKeysOnlyWhenSet)
{
    // One IniText goes through all the saves below, so each expectation builds on the text the
    // save before it left.
    IniText ini{defaultsFile};
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(), defaultsFile) << "without a zoom the file is as it always was";
    Settings zoomed;
    zoomed.zoom = 2;
    writeSettings(ini, zoomed);
    EXPECT_EQ(ini.text(), std::string(defaultsFile) + "Zoom=2\n");
    // The second zoom must replace the first in its line, not add another line.
    zoomed.zoom = 4;
    writeSettings(ini, zoomed);
    EXPECT_EQ(ini.text(), std::string(defaultsFile) + "Zoom=4\n");
    // A zoom no longer chosen is left in the file as it was, like any line
    // the program does not write.
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(), std::string(defaultsFile) + "Zoom=4\n");
}

struct HostileValue {
    std::string_view text;
    std::int32_t left;
};

// Numbers must fit 32 signed bits: one step past either end gives the default 200, and so does
// 0xFFFFFFFF, which is not wrapped to -1. The lowest value is written as a difference because
// 2147483648 alone is no int literal. The sv suffix keeps the zero byte in the last row, where a
// plain literal would end.
constexpr std::array<HostileValue, 9> hostileValues{{
    {"2147483648", 200},
    {"-2147483649", 200},
    {"-2147483648", -2147483647 - 1},
    {"0x", 200},
    {"$", 200},
    {"0xFFFFFFFF", 200},
    {"  +12", 12},
    {"12abc", 200},
    {"\x01\xff\x00"sv, 200},
}};

TEST(SettingsValues, HostileValuesGiveTheDefault)
{
    for (const HostileValue& row : hostileValues) {
        const std::string text = "[Calc]\nLeft=" + std::string(row.text) + "\n";
        EXPECT_EQ(readSettings(IniText(text)).left, row.left) << '"' << row.text << '"';
    }
}

// Cuts after each LF and leaves it on its line, so the pieces joined give the text again: "a\nb"
// becomes "a\n" and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// Whether the line sets one of the seven keys, whatever its section.
bool isSettingsKey(std::string_view line)
{
    constexpr std::array<std::string_view, 7> keys{"left", "top", "width", "height", "caldisp", "calleft", "caltop"};
    std::string name;
    // Without an equals sign find gives npos, and the whole line is taken as the name.
    for (const char c : line.substr(0, line.find('='))) {
        if (c != ' ' && c != '\t') {
            // Folds ASCII letters by hand, since tolower depends on the locale and is undefined
            // for the negative char values that binary junk can hold.
            name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// A line as it was, or the last line with the newline it needed.
bool sameLine(std::string_view before, std::string_view after)
{
    // Only a line without a newline may differ: "Unrelated=2" may come back as "Unrelated=2\r\n",
    // but not as "Unrelated=21".
    if (before.ends_with('\n') || !after.starts_with(before)) {
        return before == after;
    }
    const std::string_view added = after.substr(before.size());
    return added == "\n" || added == "\r\n";
}

// Saves savedValues into before and checks that they read back and that
// every other line is still there, in order and byte for byte. The last line
// may have gained a newline.
void expectSaveKeepsOtherLines(std::string_view before, std::string_view name)
{
    IniText ini(before);
    writeSettings(ini, savedValues);
    const std::string& after = ini.text();
    // Reads from a fresh IniText, so the written text itself is tested and not some state left in
    // ini.
    EXPECT_EQ(readSettings(IniText(after)), savedValues) << name;

    const std::vector<std::string_view> afterLines = linesOf(after);
    // Never moves back, which is what makes the search check the order as well.
    std::size_t next = 0;
    for (const std::string_view line : linesOf(before)) {
        if (isSettingsKey(line)) {
            continue;
        }
        // Passes over lines that the save added or rewrote.
        while (next < afterLines.size() && !sameLine(line, afterLines[next])) {
            ++next;
        }
        // A failed ASSERT returns from the function, which must be void for that. The line is cut
        // to 80 characters because one of the files is a single line of ten million.
        ASSERT_LT(next, afterLines.size()) << name << ": lost or changed line \"" << line.substr(0, 80) << "\"";
        // Steps past the match, so two equal lines before the save need two after it.
        ++next;
    }
}

std::string binaryJunk(std::size_t size)
{
    // The seed is fixed and the standard defines the sequence of mt19937, so a failure comes back
    // with the same bytes.
    std::mt19937 random(20240601);
    std::string junk(size, '\0');
    for (char& c : junk) {
        c = static_cast<char>(random() & 0xff);
    }
    return junk;
}

// About 10 MB of sections and keys, the Calc section last, so that every
// write walks the whole file.
std::string largeFile()
{
    std::string text;
    for (int i = 0; text.size() < 10'000'000; ++i) {
        text += "[Section" + std::to_string(i) + "]\r\nLeft=" + std::to_string(i) + "\r\n; comment\r\n";
    }
    return text + "[calc]\r\nTop=1\r\nUnrelated=2";
}

struct HostileFile {
    std::string_view name;
    // Owned, because several rows are built at run time.
    std::string text;
};

TEST(SettingsValues, SaveKeepsOtherLinesOfHostileFiles)
{
    const std::array<HostileFile, 11> files{{
        {"empty", ""},
        {"binary junk", binaryJunk(100000)},
        {"binary junk in the section", "[Calc]\n" + binaryJunk(5000)},
        {"ten megabytes", largeFile()},
        {"ten megabytes on one line", std::string(10'000'000, 'x')},
        {"long line", "[Calc]\nLeft=" + std::string(100000, '1') + "\nNote=" + std::string(100000, 'n') + "\n"},
        {"no newline at the end", "[Other]\nx=1\n[Calc]\nTop=5"},
        {"CRLF", "[Calc]\r\nLeft=5\r\n\r\n[Other]\r\nx=1\r\n"},
        {"byte order mark", "\xEF\xBB\xBF[Calc]\nLeft=5\n[Other]\nx=1\n"},
        {"duplicates", "[Calc]\nLeft=5\nLeft=6\n[CALC]\nTop=3\n[Calc]\nWidth=11\n"},
        {"comments and other keys", "; settings\n[Calc]\n# note\nColour=red\nLeft=1\n"},
    }};
    for (const HostileFile& file : files) {
        expectSaveKeepsOtherLines(file.text, file.name);
    }
}

TEST(SettingsValues, HostileFilesReadAsSpecified)
{
    EXPECT_EQ(readSettings(IniText(binaryJunk(100000))), Settings{});
    EXPECT_EQ(readSettings(IniText(largeFile())).top, 1);
    // A number of 100000 digits gives the default 200 and does not stop Top from being read on the
    // next line.
    EXPECT_EQ(readSettings(IniText("[Calc]\nLeft=" + std::string(100000, '1') + "\nTop=5\n")),
              (Settings{200, 5, 9, 12, 0, 250, 250}));
    EXPECT_EQ(readSettings(IniText("\xEF\xBB\xBF[Calc]\r\nLeft=5\r\nTop=6")).top, 6);
    EXPECT_EQ(readSettings(IniText("\xEF\xBB\xBF[Calc]\r\nLeft=5\r\n")).left, 5);
}

TEST(SettingsValues, CrLfFileStaysCrLf)
{
    IniText ini("[Calc]\r\nLeft=5\r\n[Other]\r\nx=1\r\n");
    // Left is replaced where it stands, and the six missing keys go to the end of their section,
    // before [Other].
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(),
              "[Calc]\r\nLeft=200\r\nTop=200\r\nWidth=9\r\nHeight=12\r\nCalDisp=0\r\n"
              "CalLeft=250\r\nCalTop=250\r\n[Other]\r\nx=1\r\n");
}

} // namespace

namespace {

TEST(SettingsValues, CrOnlyFileStaysCrOnly)
{
    // Old Mac editors end lines with CR alone: each is a line all the same.
    IniText ini("[Calc]\rLeft=5\r[Other]\rx=1\r");
    // Gives 5 only if CR alone ends a line; otherwise the whole text would be one line.
    EXPECT_EQ(readSettings(ini).left, 5);
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(),
              "[Calc]\rLeft=200\rTop=200\rWidth=9\rHeight=12\rCalDisp=0\rCalLeft=250\rCalTop=250\r"
              "[Other]\rx=1\r");
}

TEST(SettingsValues, ANewLineBeforeABlankLfLineKeepsTheBlankLine)
{
    // A CR written just before the blank line's LF would make a CRLF of
    // the two: the new lines end in CRLF there instead.
    IniText ini("[Calc]\rA=1\rB=2\rLeft=5\n\n");
    // Left keeps the LF it had. The six added lines end in CRLF, and the single LF after them is
    // still the blank line.
    writeSettings(ini, Settings{});
    EXPECT_EQ(ini.text(),
              "[Calc]\rA=1\rB=2\rLeft=200\nTop=200\r\nWidth=9\r\nHeight=12\r\nCalDisp=0\r\n"
              "CalLeft=250\r\nCalTop=250\r\n\n");
}

} // namespace
