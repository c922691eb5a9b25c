// The settings file beside the executable: what a start reads from it, what
// "save settings" writes, and what a save that fails leaves behind. Where a
// test reads a position back it checks windows the window manager has not
// seen yet: how the shown windows keep their place is WindowPlaceTest's.

#include <FL/Fl.H>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "settings/IniText.h"
#include "settings/Settings.h"
#include "tests/gui/Events.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/DeskCases.h"

namespace {

// Each test puts a settings text on disk, starts the program on it with create() or open(), and
// compares the strip, the desk layout and the calendar with the values expected. Saves go through
// the strip's menu, and the file is then compared as text or parsed again. The file has to be
// written, or settingsOverride set, before the start that is to read it. The first tick also
// matters: until it has run, the calendar window is not yet at the place its settings give, and a
// save records where it stands. Reports to the user collect in errors, which stays empty where
// nothing should go wrong.
class SettingsTest : public WindowTest {
protected:
    void save() { events::choose(strip(), events::menuItem(menu(), "save settings")); }
    // The leading :: picks the global parser; the plain readSettings() inside it gives the file's
    // text.
    Settings savedSettings() const { return ::readSettings(IniText(readSettings())); }
};

TEST_F(SettingsTest, WithoutAFileTheStripIsAtTwoHundredShowingTheClockRowOnly)
{
    create();
    EXPECT_EQ(app().IniFileName(), folder() + "/abacino.ini");
    EXPECT_EQ(strip().x(), 200);
    EXPECT_EQ(strip().y(), 200);
    // Nine cells at six pixels each make 54.
    EXPECT_EQ(strip().w(), 54);
    EXPECT_EQ(strip().h(), 12);
    EXPECT_EQ(desk().layout().cellCount, 9);
    EXPECT_FALSE(desk().layout().calcRowChecked());
    EXPECT_FALSE(desk().calendar().checked());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(std::filesystem::exists(settingsPath())) << "a start writes nothing";
}

TEST_F(SettingsTest, ASaveAfterAStartWithoutAFileWritesTheEightDefaultLines)
{
    create();
    // Without this tick the save would not write 250 and 250, the calendar's default place.
    app().tick();
    save();
    EXPECT_TRUE(errors.empty());
    // Width is counted in cells, so it is 9 where the window is 54 pixels wide, while Height is
    // the window's 12 pixels.
    EXPECT_EQ(readSettings(), "[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250\n");
}

TEST_F(SettingsTest, ASaveBeforeTheFirstTickWritesTheCalendarsInitialPlaceAndCalDispAsRead)
{
    writeSettings("[Calc]\nCalDisp=3\nCalLeft=100\nCalTop=120\n");
    open();
    save();
    const Settings saved = savedSettings();
    EXPECT_EQ(saved.calDisp, 3);
    // The file's 100 and 120 are replaced: with no tick yet, the calendar window still stands at
    // 815, 412, and that is what gets saved. CalDisp, by contrast, keeps its 3 and is not reduced
    // to 1.
    EXPECT_EQ(saved.calLeft, 815);
    EXPECT_EQ(saved.calTop, 412);
}

struct ValueRow {
    std::string_view file;
    int left;
    int top;
};

TEST_F(SettingsTest, ValuesAreReadByTheReadingRule)
{
    // A value counts as a whole or not at all: 12abc gives the default 200, not 12. Both 0x and $
    // mark hexadecimal, so $64 is 100 and -$10 is -16. 4294967296 and -2147483649 lie outside 32
    // bits and fall back to 200 instead of wrapping round. Of two Left lines the first wins, and
    // keys outside [Calc] are not used.
    constexpr std::array<ValueRow, 12> rows{{
        {"[Calc]\nLeft=0x64\nTop=0X20\n", 100, 32},
        {"[Calc]\nLeft=$64\nTop=-$10\n", 100, -16},
        {"[Calc]\nLeft=abc\nTop=12abc\n", 200, 200},
        {"[Calc]\nLeft=  150  \nTop=+7\n", 150, 7},
        {"[Calc]\nLeft=4294967296\nTop=-2147483649\n", 200, 200},
        {"[Calc]\nLeft=\nTop=0x\n", 200, 200},
        {"[Calc]\nLeft=1.5\nTop=0x1G\n", 200, 200},
        {"[cAlC]\n  left = 321 \nTOP=123\n", 321, 123},
        {"[Calc]\nLeft=11\nLeft=22\n", 11, 200},
        {"Left=5\n[Other]\nLeft=6\nTop=7\n", 200, 200},
        {"[Calc]\r\nLeft=44\r\nTop=55\r\n", 44, 55},
        {"; a comment\n[Calc]\n;Left=9\nLeft=66\n", 66, 200},
    }};
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "file \"" << row.file << "\"");
        writeSettings(row.file);
        create();
        EXPECT_EQ(strip().x(), row.left);
        EXPECT_EQ(strip().y(), row.top);
        EXPECT_EQ(desk().layout().cellCount, 9);
        // A value that cannot be read falls back without a report.
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(SettingsTest, OnlyAHeightOf24StartsWithTheCalculatorRowShown)
{
    for (const deskCases::HeightCase& row : deskCases::heights) {
        SCOPED_TRACE(::testing::Message() << "Height=" << row.height);
        writeSettings("[Calc]\nHeight=" + std::to_string(row.height) + "\n");
        open();
        EXPECT_EQ(strip().h(), row.expected);
        EXPECT_EQ(desk().layout().clientHeight, row.expected);
        EXPECT_EQ(desk().layout().calcRowChecked(), row.expected == 24);
    }
}

TEST_F(SettingsTest, TheWidthIsTakenAsRead)
{
    for (const deskCases::WidthCase& row : deskCases::widths) {
        SCOPED_TRACE(::testing::Message() << "Width=" << row.width);
        writeSettings("[Calc]\nWidth=" + std::to_string(row.width) + "\n");
        open();
        EXPECT_EQ(desk().layout().cellCount, row.width);
        EXPECT_EQ(strip().w(), row.pixels);
    }
}

// Hand-edited values no window can have: the program goes on with a window
// of some possible size and keeps the value as read.
TEST_F(SettingsTest, ImpossibleSizesNeitherCrashNorHang)
{
    for (const std::string_view file : deskCases::impossibleSizeFiles) {
        SCOPED_TRACE(::testing::Message() << "file \"" << file << "\"");
        writeSettings(file);
        open();
        // The expected width comes from the parser itself, so the check is that the program
        // carries on with whatever was read.
        const Settings read = ::readSettings(IniText(file));
        EXPECT_EQ(desk().layout().cellCount, read.width);
        EXPECT_GE(strip().w(), 1);
        EXPECT_GE(strip().h(), 1);
        events::type(strip(), "12*3=");
        app().tick();
        // Flipping the row changes the layout after the start, and the width as read must survive
        // that too.
        app().run(MenuCommand::flipCalcRow);
        settle();
        EXPECT_EQ(desk().layout().cellCount, read.width);
        save();
        EXPECT_EQ(savedSettings().width, read.width);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(SettingsTest, WhatIsSavedComesBackAtTheNextStart)
{
    create();
    // The first tick places the calendar from the settings, so it comes before the calendar is
    // moved by hand.
    app().tick();
    events::choose(strip(), events::menuItem(menu(), "12"));
    events::choose(strip(), events::menuItem(menu(), "show calc"));
    strip().position(321, 123);
    app().run(MenuCommand::flipCalendar);
    cal().position(600, 500);
    save();
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(savedSettings(), deskCases::savedAndReadAgain);

    create();
    EXPECT_EQ(strip().x(), 321);
    EXPECT_EQ(strip().y(), 123);
    EXPECT_EQ(strip().w(), 78);
    EXPECT_EQ(strip().h(), 24);
    EXPECT_TRUE(desk().layout().calcRowChecked());
    // The saved calendar is not shown by the start itself but by the first tick.
    EXPECT_FALSE(cal().shown());
    app().tick();
    EXPECT_TRUE(cal().shown());
    EXPECT_TRUE(desk().calendar().checked());
    EXPECT_EQ(cal().x(), 600);
    EXPECT_EQ(cal().y(), 500);
}

TEST_F(SettingsTest, ASaveKeepsOtherSectionsKeysAndComments)
{
    writeSettings("; written by hand\n[Other]\nLeft=1\n\n[Calc]\n# keep me\nTop=5\nExtra=yes\n\n[Last]\nk=v\n");
    open();
    app().tick();
    save();
    // Top stays on its own line, and the keys [Calc] lacked are added after its last line, before
    // the blank one. The Left under [Other] neither moves the strip nor is overwritten.
    EXPECT_EQ(readSettings(),
              "; written by hand\n[Other]\nLeft=1\n\n[Calc]\n# keep me\nTop=5\nExtra=yes\n"
              "Left=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250\n\n[Last]\nk=v\n");
}

enum class Obstacle { readOnlyFile, folderInItsPlace, fileAsItsFolder };

struct FailedSaveRow {
    const char* name;
    Obstacle obstacle;
};

TEST_F(SettingsTest, AFailedSaveKeepsTheOldFileAndNamesItInTheErrorReport)
{
    constexpr std::array<FailedSaveRow, 3> rows{{
        {"a read-only file", Obstacle::readOnlyFile},
        {"a folder where the file should be", Obstacle::folderInItsPlace},
        {"a file where its folder should be", Obstacle::fileAsItsFolder},
    }};
    const std::string oldText = "[Calc]\nLeft=300\n";
    for (const FailedSaveRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path;
        switch (row.obstacle) {
        case Obstacle::readOnlyFile:
            path = folder() + "/readonly.ini";
            {
                // The unnamed stream closes at the end of this statement, so the text is on disk
                // before the mode changes.
                std::ofstream(path) << oldText;
            }
            // The start can still read the file, but an ordinary user cannot open it for writing.
            chmod(path.c_str(), 0444);
            break;
        case Obstacle::folderInItsPlace:
            path = folder() + "/folder.ini";
            std::filesystem::create_directory(path);
            break;
        case Obstacle::fileAsItsFolder: {
            std::ofstream(folder() + "/plain") << oldText;
        }
            // The path runs through a regular file, so nothing can be opened or created there.
            path = folder() + "/plain/abacino.ini";
            break;
        }
        settingsOverride = path;
        open();
        EXPECT_EQ(app().IniFileName(), path);
        // Starts the count afresh, so the 1 and 2 expected below are this row's two saves alone.
        errors.clear();
        save();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
        if (row.obstacle == Obstacle::readOnlyFile) {
            std::ifstream file(path);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), oldText);
        }
        // The program goes on, and the next save tries again.
        events::type(strip(), "c");
        // Typing "c" brings up the calculator row, taking the strip from 12 to 24 pixels.
        EXPECT_EQ(strip().h(), 24);
        save();
        EXPECT_EQ(errors.size(), 2u);
    }
}

TEST_F(SettingsTest, ASaveThatFailedSucceedsOnceTheFileCanBeWritten)
{
    settingsOverride = folder() + "/later.ini";
    {
        std::ofstream(settingsOverride) << "[Calc]\nLeft=300\n";
    }
    chmod(settingsOverride.c_str(), 0444);
    open();
    save();
    ASSERT_EQ(errors.size(), 1u);
    chmod(settingsOverride.c_str(), 0644);
    save();
    // Still one report, the first save's: the second added none.
    EXPECT_EQ(errors.size(), 1u);
    std::ifstream file(settingsOverride);
    const std::string text(std::istreambuf_iterator<char>(file), {});
    EXPECT_EQ(::readSettings(IniText(text)).left, 300);
    // The old text had no CalLeft, so finding 815 proves the file was rewritten; it is the
    // calendar's place before any tick.
    EXPECT_EQ(::readSettings(IniText(text)).calLeft, 815);
}

} // namespace
