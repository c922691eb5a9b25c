// A failing step gives its failure back to be reported, the failing handler
// ends there, and the desk carries on.

#include <string>
#include <vector>

#include "engine/Readout.h"
#include "tests/desk/DeskTest.h"

namespace {

using picture::samePicture;

// The tests bring the engine to the edge of the double range, let one more "*" fail, and check
// what the failure left behind. A snapshot holds the engine's four values from before the failing
// key, for comparison afterwards. The effects of that key must ask for no repainting and no change
// of the calendar, and later keys must work again.
struct EngineSnapshot {
    double calcValue;
    double storedValue;
    char pendingOp;
    bool newEntry;

    explicit EngineSnapshot(const CalcEngine& engine)
        : calcValue(engine.CalcValue())
        , storedValue(engine.StoredValue())
        , pendingOp(engine.PendingOp())
        , newEntry(engine.NewEntry())
    {
    }
    // The doubles are compared exactly, with no tolerance, because a failed step must not have
    // touched them at all.
    bool operator==(const EngineSnapshot&) const = default;
};

class DeskErrorsTest : public DeskTest {
protected:
    // Multiplies by 99999999 until the next "*" would leave the double
    // range; each "*" multiplies what is stored by the number typed.
    void typeUpToTheBrink()
    {
        // This makes 39 numbers of nearly 1e8. The 38 "*" leave about 1e304 stored and the last
        // number still on show, so one more "*" would need about 1e312, beyond the largest double
        // of about 1.8e308.
        type("99999999");
        for (int step = 0; step < 38; ++step)
            type("*99999999");
        ASSERT_TRUE(failures.empty()) << failures.front();
        // The product here comes out as infinity, which compares greater than the limit.
        ASSERT_GT(desk.engine().StoredValue() * desk.engine().CalcValue(), 1.7e308) << "the next \"*\" overflows";
    }
};

TEST_F(DeskErrorsTest, AnOverflowIsReportedAndLeavesTheEngineAsItWas)
{
    start();
    typeUpToTheBrink();
    const EngineSnapshot before(desk.engine());
    type("*");
    ASSERT_EQ(failures, std::vector<std::string>{"floating point overflow"});
    EXPECT_TRUE(EngineSnapshot(desk.engine()) == before);
}

TEST_F(DeskErrorsTest, AnOverflowSkipsTheFinalRedrawAndTheCalculatorGoesOn)
{
    start();
    desk.command(MenuCommand::flipCalcRow, now);
    typeUpToTheBrink();
    ASSERT_FALSE(desk.sheetLoaded("/sheet.bmp", patternPicture(192, 26)).requests.failure);
    const Bitmap before = desk.image();
    const DeskEffects failed = note(desk.pressKey({.code = 0, .text = "*"}, now));
    ASSERT_EQ(failures.size(), 1u);
    // The calculator row is shown, so a key that succeeded would have asked for its repainting.
    EXPECT_EQ(failed.screen.repaintRows, 0u);
    EXPECT_TRUE(samePicture(calcRow(before), calcRow(desk.image())));

    type(deleteKey);
    type("=");
    // After the delete key the pending multiplication no longer overflows: "=" gives 0 and adds no
    // second failure.
    EXPECT_EQ(desk.engine().CalcValue(), 0);
    EXPECT_EQ(failures.size(), 1u);
    Bitmap expected = desk.image();
    // The expected row uses the desk's current sheet, since the built-in one was replaced above.
    CalcDisplay(expected, desk.fontImage(), desk.engine(), 9);
    EXPECT_TRUE(samePicture(expected, desk.image()));
    EXPECT_FALSE(picture::samePicture(calcRow(before), calcRow(desk.image()))) << "the row is drawn again";
}

TEST_F(DeskErrorsTest, AnOverflowWhileTheCalendarIsShownLeavesItShown)
{
    start();
    type("d");
    typeUpToTheBrink();
    const DeskEffects failed = type("*");
    EXPECT_EQ(failures, std::vector<std::string>{"floating point overflow"});
    // The failing key asks for no change of the calendar, so the window opened before the typing
    // stays.
    EXPECT_EQ(failed.screen.calendar, CalendarChange::none);
    EXPECT_TRUE(desk.calendar().onScreen);
}

} // namespace
