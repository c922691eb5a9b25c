/*
 * Checks how a text becomes a 32-bit integer and how IniText finds and changes values in a
 * settings text, all in memory with no file touched. Two tests call readProfileInteger directly;
 * the others work on an IniText object, reading through readInteger or readString, or writing and
 * then comparing the whole of text() byte for byte. The longer lists of cases are tables that one
 * loop runs through, and a failing row prints its text, its names or its label.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/IniText.h"
#include "settings/ProfileInteger.h"

namespace {

// An expected nullopt means that the text is refused as a whole: "12abc" does not give 12.
struct ReadingCase {
    std::string_view text;
    std::optional<std::int32_t> expected;
};

// The size has to match the rows, since a larger one would add rows of empty text and nullopt that
// pass unnoticed. "$64" is 6 * 16 + 4 = 100. A sign may stand before $ but not before 0x, and
// blanks may lead but not trail. The lowest value is spelled as a subtraction because 2147483648
// does not fit an int.
constexpr std::array<ReadingCase, 32> readingCases{{
    {"0", 0},
    {"100", 100},
    {"  +12", 12},
    {"\t-7", -7},
    {"$64", 100},
    {"0x64", 100},
    {"0X64", 100},
    {"$ff", 255},
    {"-$10", -16},
    {"+$10", 16},
    {"0x7FFFFFFF", 2147483647},
    {"-$80000000", -2147483647 - 1},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"000000000000000000000042", 42},
    // Not wholly an integer.
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"- 5", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"0x-5", std::nullopt},
    {"-0x10", std::nullopt},
    {"$g", std::nullopt},
    {"1.5", std::nullopt},
    // Beyond 32 bits; hexadecimal does not wrap round to negative numbers.
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"0xFFFFFFFF", std::nullopt},
    {"99999999999999999999999999999", std::nullopt},
}};

TEST(ReadingRule, IntegersAndNonIntegers)
{
    for (const ReadingCase& row : readingCases) {
        EXPECT_EQ(readProfileInteger(row.text), row.expected) << '"' << row.text << '"';
    }
}

TEST(ReadingRule, OnlyTheFirst1023CharactersCount)
{
    // 1023 zeros and then a 7: the 7 lies beyond what the rule reads.
    EXPECT_EQ(readProfileInteger(std::string(1023, '0') + "7"), 0);
    // Here the 7 is the 1023rd character, the last one read; with the check above this fixes the
    // limit exactly.
    EXPECT_EQ(readProfileInteger(std::string(1022, '0') + "7"), 7);
    // Even cut to 1023 nines the number is far beyond 32 bits, and it is refused, not clamped.
    EXPECT_EQ(readProfileInteger(std::string(100000, '9')), std::nullopt);
}

// A section with a few values as users write them.
constexpr std::string_view handEdited =
    "; Abacino settings\n"
    "[Other]\n"
    "Left=1\n"
    "\n"
    "  [ calc ]  ; the calculator\n"
    "  LEFT  =  0x64  \n"
    "top=$64\n"
    "Width=\"11\"\n"
    "Height=12abc\n"
    "CalDisp=\n"
    "CalTop\n"
    "#CalLeft=5\n"
    "[Calc]\n"
    "CalLeft=77\n";

// An expected -1 means that the default came back: the test passes -1 as the default, and
// handEdited holds no such value.
struct LookupCase {
    std::string_view section;
    std::string_view key;
    std::int32_t expected;
};

// Height is no integer, CalDisp has no value and CalTop no equals sign, so all three give the
// default. Width is read through its quotes.
constexpr std::array<LookupCase, 10> lookupCases{{
    {"Calc", "Left", 100},
    {"CALC", "left", 100},
    {"Calc", "Top", 100},
    {"Calc", "Width", 11},
    {"Calc", "Height", -1},
    {"Calc", "CalDisp", -1},
    {"Calc", "CalTop", -1},
    // A comment is no key, and only the first of two sections is read.
    {"Calc", "CalLeft", -1},
    {"Other", "Left", 1},
    {"Missing", "Left", -1},
}};

TEST(IniText, NamesMatchWithoutCaseOrBlanks)
{
    const IniText ini(handEdited);
    for (const LookupCase& row : lookupCases) {
        EXPECT_EQ(ini.readInteger(row.section, row.key, -1), row.expected) << row.section << "/" << row.key;
    }
}

TEST(IniText, FirstOfDuplicateKeysIsReadAndWritten)
{
    IniText ini("[Calc]\nLeft=1\nLeft=2\n[calc]\nTop=3\n");
    EXPECT_EQ(ini.readInteger("Calc", "Left", 0), 1);
    EXPECT_EQ(ini.readInteger("Calc", "Top", 0), 0);
    ini.writeInteger("Calc", "Left", 5);
    ini.writeInteger("Calc", "Top", 6);
    // Top=3 belongs to the second section, so it was not found above and is not changed here; the
    // new Top goes to the end of the first section.
    EXPECT_EQ(ini.text(), "[Calc]\nLeft=5\nLeft=2\nTop=6\n[calc]\nTop=3\n");
}

TEST(IniText, KeysOutsideAnySectionAreNotRead)
{
    const IniText ini("Left=5\n[Calc]\n");
    EXPECT_EQ(ini.readInteger("Calc", "Left", 200), 200);
}

TEST(IniText, ValueTextIsCutAt1023Characters)
{
    const std::string value(5000, 'v');
    const IniText ini("[Calc]\nName=" + value + "\n");
    EXPECT_EQ(ini.readString("Calc", "Name"), value.substr(0, 1023));
    EXPECT_EQ(ini.readString("Calc", "Other"), std::nullopt);
}

// The name only labels a failure; before and after are complete texts, line ends included.
struct EditCase {
    std::string_view name;
    std::string_view before;
    std::string_view after;
};

// Each row writes Left=7 into section Calc.
constexpr std::array<EditCase, 14> editCases{{
    {"new text", "", "[Calc]\nLeft=7\n"},
    {"value replaced", "[Calc]\nLeft=1\n", "[Calc]\nLeft=7\n"},
    {"spelling and blanks kept", "[CALC]\n  left = 0x1 ; x\n", "[CALC]\n  left = 7\n"},
    {"quotes replaced", "[Calc]\nLeft=\"1\"\n", "[Calc]\nLeft=7\n"},
    {"key without value", "[Calc]\nLeft\n", "[Calc]\nLeft=7\n"},
    {"empty value", "[Calc]\nLeft=\r\n", "[Calc]\nLeft=7\r\n"},
    {"added after last non-blank line", "[Calc]\nTop=1\n\n\n[Other]\nx=1\n",
     "[Calc]\nTop=1\nLeft=7\n\n\n[Other]\nx=1\n"},
    {"added to empty section", "[Calc]\n[Other]\n", "[Calc]\nLeft=7\n[Other]\n"},
    {"section without newline", "[Calc]", "[Calc]\nLeft=7\n"},
    {"last line without newline", "[Calc]\nTop=1", "[Calc]\nTop=1\nLeft=7\n"},
    {"replaced without newline", "[Calc]\nLeft=1", "[Calc]\nLeft=7"},
    {"section appended", "[Other]\nx=1", "[Other]\nx=1\n[Calc]\nLeft=7\n"},
    {"CRLF file", "[Other]\r\nx=1\r\ny=2\n", "[Other]\r\nx=1\r\ny=2\n[Calc]\r\nLeft=7\r\n"},
    {"byte order mark", "\xEF\xBB\xBF[Calc]\r\nTop=1\r\n", "\xEF\xBB\xBF[Calc]\r\nTop=1\r\nLeft=7\r\n"},
}};

TEST(IniText, WritesChangeOnlyTheirKey)
{
    for (const EditCase& row : editCases) {
        IniText ini(row.before);
        ini.writeInteger("Calc", "Left", 7);
        EXPECT_EQ(ini.text(), row.after) << row.name;
        // Parsing the result afresh shows that the written line can also be found again, not just
        // that it looks right.
        EXPECT_EQ(IniText(ini.text()).readInteger("Calc", "Left", 0), 7) << row.name;
    }
}

TEST(IniText, ByteOrderMarkAloneTakesTheSectionOnItsLine)
{
    // The new section follows the mark directly; a line break first, as after "x=1" in the table,
    // would leave the mark on a line of its own.
    IniText ini("\xEF\xBB\xBF");
    ini.writeInteger("Calc", "Left", 7);
    EXPECT_EQ(ini.text(), "\xEF\xBB\xBF[Calc]\nLeft=7\n");
}

TEST(IniText, NegativeValuesAreWrittenInDecimal)
{
    IniText ini;
    ini.writeInteger("Calc", "Left", -2147483647 - 1);
    EXPECT_EQ(ini.readString("Calc", "Left"), "-2147483648");
    EXPECT_EQ(ini.readInteger("Calc", "Left", 0), -2147483647 - 1);
}

} // namespace
