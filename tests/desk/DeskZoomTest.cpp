// The zoom: the screen's resolution gives the default, a Zoom in the
// settings or a choice from the menu overrides it and is saved from then on,
// and every size the desk gives the windows is in screen pixels, so the
// sizes, and the drags measured in them, follow the zoom.

#include <array>
#include <cmath>
#include <limits>

#include "tests/desk/DeskTest.h"

namespace {

struct DpiRow {
    // Empty where the screen tells no resolution, which must give a zoom of 1.
    std::optional<double> dpi;
    int zoom;
};

TEST(Zoom, EachNinetySixDotsPerInchIsOneStepRoundedDownFromOneToFour)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The quotient is cut, not rounded to the nearest: 191.9 / 96 is just under 2 and gives 1, and
    // 287 gives 2 where 288 gives 3. Large values stop at 4, but infinity, like NaN, zero and
    // negative values, counts as no usable resolution and gives 1.
    const std::array<DpiRow, 14> rows{{{std::nullopt, 1},
                                       {0, 1},
                                       {-192, 1},
                                       {72, 1},
                                       {96, 1},
                                       {144, 1},
                                       {191.9, 1},
                                       {192, 2},
                                       {287, 2},
                                       {288, 3},
                                       {384, 4},
                                       {1e9, 4},
                                       {nan, 1},
                                       {infinity, 1}}};
    for (const DpiRow& row : rows) {
        // The -1 only labels the row without a resolution in the trace; forDpi gets the empty
        // optional itself.
        SCOPED_TRACE(::testing::Message() << "dpi " << (row.dpi ? *row.dpi : -1.0));
        EXPECT_EQ(zoom::forDpi(row.dpi), row.zoom);
    }
}

class DeskZoomTest : public DeskTest {
protected:
    // A new start on a screen of that resolution.
    DeskEffects startOn(double dpi, const Settings& settings = Settings{})
    {
        desk = Desk();
        // The resolution has to be told between making the desk and FormCreate, whose effects
        // already carry the zoomed size. start() cannot be used for this, because it would replace
        // the desk and lose the resolution.
        desk.screenDpi(dpi);
        return note(desk.FormCreate(settings, now));
    }

    Settings withZoom(std::int32_t zoom) const
    {
        Settings settings;
        settings.zoom = zoom;
        return settings;
    }
};

TEST_F(DeskZoomTest, WithoutZoomAnywhereTheStripIsAsEverAndNoZoomIsSaved)
{
    const DeskEffects effects = start();
    EXPECT_EQ(effects.screen.zoom, 1);
    EXPECT_EQ(effects.screen.stripSize, (StripSize{54, 12}));
    EXPECT_EQ(desk.layout().zoom, 1);
    EXPECT_FALSE(desk.SaveParameter().zoom);
}

TEST_F(DeskZoomTest, TheScreensResolutionGivesTheZoomButIsNotSaved)
{
    const DeskEffects effects = startOn(288);
    EXPECT_EQ(effects.screen.zoom, 3);
    // 288 / 96 is 3, so the 54 x 12 strip becomes 162 x 36.
    EXPECT_EQ(effects.screen.stripSize, (StripSize{162, 36}));
    EXPECT_EQ(desk.layout().zoom, 3);
    EXPECT_FALSE(desk.SaveParameter().zoom) << "nothing was chosen, so the file stays as it was";
}

TEST_F(DeskZoomTest, AZoomOfOneToFourInTheSettingsWinsOverTheScreenAndIsSavedAgain)
{
    for (const std::int32_t zoom : {1, 2, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "Zoom=" << zoom);
        // The screen alone would give 4 here, so the zooms 1 to 3 can only come from the settings.
        // For 4 both agree, and it is the saved value that tells them apart.
        const DeskEffects effects = startOn(384, withZoom(zoom));
        EXPECT_EQ(effects.screen.zoom, zoom);
        EXPECT_EQ(effects.screen.stripSize, (StripSize{54LL * zoom, 12LL * zoom}));
        EXPECT_EQ(desk.SaveParameter().zoom, zoom);
    }
}

TEST_F(DeskZoomTest, AnyOtherZoomInTheSettingsLeavesTheScreensZoomUnsaved)
{
    // A value out of range is dropped, not moved to the nearest one: 5 does not become 4 but
    // leaves the 2 that 192 dots per inch give.
    for (const std::int32_t zoom : {0, -1, 5, 64, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(::testing::Message() << "Zoom=" << zoom);
        EXPECT_EQ(startOn(192, withZoom(zoom)).screen.zoom, 2);
        EXPECT_FALSE(desk.SaveParameter().zoom);
    }
}

TEST_F(DeskZoomTest, AZoomFromTheMenuResizesTheStripKeepsItsPlaceAndIsSaved)
{
    Settings settings;
    // Eleven cells and both rows make an unzoomed strip of 66 x 24, the base of the sizes checked
    // below.
    settings.width = 11;
    settings.height = 24;
    start(settings);
    constexpr std::array<MenuCommand, 4> commands{MenuCommand::zoom1, MenuCommand::zoom2, MenuCommand::zoom3,
                                                  MenuCommand::zoom4};
    // The order makes each choice a real change from the zoom before it, beginning at 1, and ends
    // with the return to 1x, which must be saved like the others.
    for (const int zoom : {2, 4, 3, 1}) {
        SCOPED_TRACE(::testing::Message() << zoom << "x");
        const DeskEffects effects = command(commands[static_cast<std::size_t>(zoom - 1)]);
        EXPECT_EQ(effects.screen.zoom, zoom);
        EXPECT_EQ(effects.screen.stripSize, (StripSize{66LL * zoom, 24LL * zoom}));
        // An empty place means that the window is not asked to move.
        EXPECT_FALSE(effects.screen.stripPlace);
        EXPECT_EQ(desk.layout().zoom, zoom);
        const Settings saved = desk.SaveParameter();
        EXPECT_EQ(saved.zoom, zoom) << "a zoom chosen is saved, 1x too";
        EXPECT_EQ(saved.width, 11);
        EXPECT_EQ(saved.height, 24) << "the height saved is the strip's own, not its size on the screen";
    }
}

TEST_F(DeskZoomTest, TheWidthAndTheCalculatorRowGiveSizesAtTheZoom)
{
    start(withZoom(2));
    // Thirteen cells of 6 pixels are 78, doubled 156; one row of 12 is 24 on the screen and two
    // rows are 48.
    EXPECT_EQ(command(MenuCommand::width12).screen.stripSize, (StripSize{156, 24}));
    EXPECT_EQ(type("c").screen.stripSize, (StripSize{156, 48}));
    EXPECT_EQ(click(DeskButton::calcRow).screen.stripSize, (StripSize{156, 24}));
    // The layout and the saved height stay in unzoomed pixels, so a later start does not apply the
    // zoom twice.
    EXPECT_EQ(desk.layout().clientHeight, 12);
    EXPECT_EQ(desk.SaveParameter().height, 12);
}

TEST_F(DeskZoomTest, ADragAtAZoomKeepsTheGrabbedScreenPointUnderThePointer)
{
    start(withZoom(2));
    for (const WindowRole role : {WindowRole::strip, WindowRole::calendar}) {
        // Grabbed at (40, 18) of the enlarged window: the 20th pixel of the
        // picture across, the 9th down.
        desk.press(role, {40, 18});
        // The press is given within the window and the move on the screen, both in screen pixels:
        // 540 - 40 and 318 - 18 give the new place of 500, 300. Scaling the grab point by the zoom
        // once more would shift the window.
        const DeskEffects effects = desk.moveTo(role, {540, 318});
        const auto place = role == WindowRole::strip ? effects.screen.stripPlace : effects.screen.calendarPlace;
        EXPECT_EQ(place, (Place{500, 300}));
        // Ends the strip's drag before the calendar's begins.
        desk.release(role, MouseButton::left);
    }
}

} // namespace
