// The one error report: a failing step reaches it with the failure's text,
// the failing handler ends there, and the program carries on.

#include <FL/Fl.H>

#include <filesystem>
#include <string>

#include "calendar/MonthView.h"
#include "display/GlyphSheet.h"
#include "engine/Readout.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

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
    bool operator==(const EngineSnapshot&) const = default;
};

Bitmap calcRow(const Bitmap& surface)
{
    return crop(surface, 0, 12, Tcalc::surfaceWidth, 12);
}

class ErrorReportTest : public WindowTest {
protected:
    // Multiplies by 99999999 until the next "*" would leave the double
    // range; each "*" multiplies what is stored by the number typed.
    void typeUpToTheBrink()
    {
        events::type(calc(), "99999999");
        for (int step = 0; step < 38; ++step)
            events::type(calc(), "*99999999");
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_GT(calc().engine().StoredValue() * calc().engine().CalcValue(), 1.7e308)
            << "the next \"*\" overflows";
    }
};

TEST_F(ErrorReportTest, AnOverflowIsReportedAndLeavesTheEngineAsItWas)
{
    open();
    typeUpToTheBrink();
    const EngineSnapshot before(calc().engine());
    events::type(calc(), "*");
    ASSERT_EQ(errors, std::vector<std::string>{"floating point overflow"});
    EXPECT_TRUE(EngineSnapshot(calc().engine()) == before);
}

TEST_F(ErrorReportTest, AnOverflowSkipsTheFinalRedrawAndTheCalculatorGoesOn)
{
    writeBmp(folder() + "/sheet.bmp", patternPicture(sheet::width, sheet::height));
    open();
    calc().FlipDispSet();
    typeUpToTheBrink();
    const Bitmap before = calc().image();
    // A sheet loaded without a redraw tells whether the row is drawn again.
    chooserAnswers = {folder() + "/sheet.bmp"};
    ASSERT_FALSE(calc().LoadBitmap());
    calc().FormKeyPress('*');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(samePicture(calcRow(calc().image()), calcRow(before)));

    events::deleteKey(calc());
    events::type(calc(), "=");
    EXPECT_EQ(calc().engine().CalcValue(), 0);
    EXPECT_EQ(errors.size(), 1u);
    Bitmap expected = calc().image();
    CalcDisplay(expected, calc().fontImage(), calc().engine(), 9);
    EXPECT_TRUE(samePicture(calc().image(), expected));
    EXPECT_FALSE(samePicture(calcRow(calc().image()), calcRow(before))) << "the row is drawn again";
}

TEST_F(ErrorReportTest, AnOverflowTypedInTheCalendarIsReportedToo)
{
    open();
    events::type(calc(), "d");
    typeUpToTheBrink();
    events::type(cal(), "*");
    EXPECT_EQ(errors, std::vector<std::string>{"floating point overflow"});
    EXPECT_TRUE(cal().shown());
}

TEST_F(ErrorReportTest, PagingBeforeYearOneIsReportedWithTheYearAndPagingBackRecovers)
{
    open();
    events::type(calc(), "d");
    // From March 2024 back to January of year 1, one month at a time.
    const int toJanuaryOfYearOne = (2024 - 1) * 12 + 2;
    for (int step = 0; step < toJanuaryOfYearOne; ++step)
        cal().Prev();
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(cal().view().ShownYear(), 1);
    EXPECT_EQ(cal().view().ShownMonth(), 1);

    cal().Prev();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("year 0"), std::string::npos) << errors[0];
    EXPECT_TRUE(cal().shown());

    cal().Next();
    EXPECT_EQ(errors.size(), 1u);
    MonthView expected;
    expected.setFontImage(builtinSheet());
    expected.setToday({2024, 3, 15});
    expected.setShown(1, 1);
    ASSERT_FALSE(expected.DrawCalendar());
    EXPECT_TRUE(samePicture(cal().view().image(), expected.image()));
}

TEST_F(ErrorReportTest, AnUnreadableSettingsFileIsReportedAndTheDefaultsAreUsed)
{
    std::filesystem::create_directory(settingsPath());
    open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(settingsPath()), std::string::npos) << errors[0];
    EXPECT_EQ(calc().w(), 54);
    EXPECT_EQ(calc().h(), 12);
    events::type(calc(), "c2+2=");
    EXPECT_EQ(calc().engine().CalcValue(), 4);
}

} // namespace
