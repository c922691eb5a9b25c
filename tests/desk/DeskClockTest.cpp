// The clock row from tick to tick: which part of it each tick asks the strip
// to put on the screen, and that what it leaves out is what the screen
// already shows.

#include <array>

#include "display/ClockRow.h"
#include "tests/desk/DeskTest.h"

namespace {

using picture::crop;
using picture::samePicture;

class DeskClockTest : public DeskTest {
protected:
    // What the screen shows: the clock row part each tick asks for, copied
    // from the surface as the strip copies it.
    void showOnScreen(const DeskEffects& effects)
    {
        if (!(effects.screen.repaintRows & stripRow::clock))
            return;
        const int from = effects.screen.clockChangedFrom;
        m_screen.copyRect(desk.image(), from, 0, surface::width - from, 12, from, 0);
    }

    Bitmap m_screen{surface::width, 12};
};

TEST_F(DeskClockTest, EachTickAsksForTheCellsFromTheLeftmostThatChanged)
{
    struct Case {
        TimeOfDay before;
        TimeOfDay after;
        int cellCount;
        int changedFrom;
    };
    // With 9 cells the seconds' units lie at x 48, the hours' tens at x 6.
    const std::array cases{
        Case{{10, 20, 30}, {10, 20, 31}, 9, 48}, // the seconds' units
        Case{{10, 20, 39}, {10, 20, 40}, 9, 42}, // and their tens
        Case{{10, 20, 59}, {10, 21, 0}, 9, 30},  // the minutes' units
        Case{{10, 59, 59}, {11, 0, 0}, 9, 12},   // the hours' units
        Case{{9, 59, 59}, {10, 0, 0}, 9, 6},     // the blank before 9 becomes a 1
        Case{{23, 59, 59}, {0, 0, 0}, 9, 6},     // midnight
        Case{{10, 20, 30}, {10, 20, 30}, 9, 48}, // the same second again: still the last cell
        Case{{10, 20, 30}, {10, 20, 31}, 13, 72},
        Case{{10, 20, 30}, {10, 20, 31}, 11, 60},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.width = c.cellCount;
        now.time = c.before;
        start(settings);
        tick();
        now.time = c.after;
        const DeskEffects effects = tick();
        EXPECT_EQ(effects.screen.repaintRows & stripRow::clock, stripRow::clock);
        EXPECT_EQ(effects.screen.clockChangedFrom, c.changedFrom)
            << c.before.hour << ":" << c.before.minute << ":" << c.before.second << " to " << c.after.hour << ":"
            << c.after.minute << ":" << c.after.second << " with " << c.cellCount << " cells";
    }
}

TEST_F(DeskClockTest, TheWholeRowWhenTheScreenMayShowSomethingElse)
{
    sheets.files["/sheet.bmp"] = patternPicture(200, 40);
    const DeskEffects first = start();
    EXPECT_EQ(first.screen.clockChangedFrom, 0) << "the first drawing";

    now.time = {10, 20, 31};
    EXPECT_EQ(tick().screen.clockChangedFrom, 48);

    sheets.answers = {"/sheet.bmp"};
    type("L");
    ASSERT_TRUE(failures.empty()) << failures.front();
    now.time = {10, 20, 32};
    EXPECT_EQ(tick().screen.clockChangedFrom, 0) << "after a new sheet";

    now.time = {10, 20, 33};
    const DeskEffects widened = command(MenuCommand::width10);
    EXPECT_EQ(widened.screen.repaintRows & stripRow::clock, stripRow::clock);
    EXPECT_EQ(widened.screen.clockChangedFrom, 0) << "a new width";
    now.time = {10, 20, 34};
    EXPECT_EQ(tick().screen.clockChangedFrom, 60);
}

TEST_F(DeskClockTest, TheScreenBuiltFromTheAskedPartsIsTheSurfaceAtEveryTick)
{
    showOnScreen(start());
    // Across an hour's and a day's turn, and a width that puts the hours
    // under the buttons.
    const std::array<TimeOfDay, 3> starts{TimeOfDay{9, 58, 50}, TimeOfDay{23, 59, 0}, TimeOfDay{12, 0, 0}};
    for (const TimeOfDay from : starts) {
        now.time = from;
        for (int second = 0; second < 100; ++second) {
            showOnScreen(tick());
            // The surface is redrawn only where the cells changed; it must
            // still be the whole row drawn afresh, and the screen the same.
            Bitmap whole = desk.image();
            TimeDisplay(whole, desk.fontImage(), desk.layout().cellCount, now.time);
            ASSERT_TRUE(samePicture(desk.image(), whole))
                << now.time.hour << ":" << now.time.minute << ":" << now.time.second;
            ASSERT_TRUE(samePicture(m_screen, crop(desk.image(), 0, 0, surface::width, 12)))
                << now.time.hour << ":" << now.time.minute << ":" << now.time.second;
            int s = now.time.second + 1, m = now.time.minute, h = now.time.hour;
            if (s == 60) {
                s = 0;
                ++m;
            }
            if (m == 60) {
                m = 0;
                h = (h + 1) % 24;
            }
            now.time = {h, m, s};
        }
        showOnScreen(command(MenuCommand::width12));
    }
}

} // namespace
