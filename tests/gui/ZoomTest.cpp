// Both windows at a zoom: sizes, buttons and every pixel enlarged on the
// screen, the zoom submenu and its check mark, the Zoom key saved only once
// chosen, and the screen's resolution read from the X resources.

#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <array>
#include <string>

#include "display/ButtonFace.h"
#include "display/Enlarge.h"
#include "gui/X11.h"
#include "tests/gui/Events.h"
#include "tests/gui/Pictures.h"
#include "tests/gui/WindowTest.h"

namespace {

// The strip as the render tool draws it, buttons and all, enlarged.
Bitmap expectedStrip(const Desk& desk, int width, int height, int zoom)
{
    Bitmap visible = crop(desk.image(), 0, 0, width, height);
    drawButtonFaces(visible);
    Bitmap enlarged;
    enlarge(visible, zoom, enlarged);
    return enlarged;
}

class ZoomTest : public WindowTest { };

TEST_F(ZoomTest, AZoomInTheSettingsEnlargesEveryPixelOfTheStripAndItsButtons)
{
    writeSettings("[Calc]\nZoom=3\n");
    open();
    events::type(strip(), "c-12.5");
    ASSERT_EQ(strip().w(), 162);
    ASSERT_EQ(strip().h(), 72);
    const Bitmap expected = expectedStrip(desk(), 54, 24, 3);
    EXPECT_TRUE(samePicture(shownPicture(strip(), expected), expected));
    // A tick sends only the clock row again, enlarged as the rest.
    now += std::chrono::seconds(1);
    app().tick();
    const Bitmap ticked = expectedStrip(desk(), 54, 24, 3);
    EXPECT_FALSE(ticked == expected) << "the second changed";
    EXPECT_TRUE(samePicture(shownPicture(strip(), ticked), ticked));
}

// Each tick sends only the clock cells that changed, and each key only the
// calculator row, straight to the X server: second by second across a
// minute's turn, with keys between, the screen stays the surface at every
// zoom, at the narrow width and the widest.
struct ScreenCase {
    int zoom;
    int width;
};

class StripScreenTest : public WindowTest, public ::testing::WithParamInterface<ScreenCase> { };

TEST_P(StripScreenTest, EverySecondAndKeyLeaveTheScreenAsTheSurface)
{
    const auto [zoom, width] = GetParam();
    writeSettings("[Calc]\nHeight=24\nWidth=" + std::to_string(width) + "\nZoom=" + std::to_string(zoom) + "\n");
    open();
    now = defaultTestTime() + std::chrono::seconds(25); // 10:20:55
    for (int second = 0; second < 8; ++second) {
        now += std::chrono::seconds(1);
        app().tick();
        if (second % 3 == 1)
            events::type(strip(), second == 4 ? "3=" : "7.5*");
        const Bitmap expected = expectedStrip(desk(), 6 * width, 24, zoom);
        ASSERT_TRUE(samePicture(shownPicture(strip(), expected), expected)) << "after second " << second;
    }
}

INSTANTIATE_TEST_SUITE_P(ZoomsAndWidths, StripScreenTest,
                         ::testing::Values(ScreenCase{1, 9}, ScreenCase{1, 13}, ScreenCase{2, 9}, ScreenCase{2, 13}));

TEST_F(ZoomTest, TheButtonsOfBothWindowsGrowWithTheZoomAndStillAnswer)
{
    writeSettings("[Calc]\nZoom=2\n");
    open();
    // The calendar button is the lower half of cell 0: 12 x 12 at y 12.
    events::press(strip(), 1, 5, 18);
    events::release(strip(), 1, 5, 18);
    ASSERT_TRUE(cal().shown());
    settle();
    EXPECT_EQ(cal().w(), 240);
    EXPECT_EQ(cal().h(), 168);
    const Rect buttons{96, 144, 240, 168};
    Bitmap expected;
    enlarge(crop(desk().view().image(), 0, 0, 120, 84), 2, expected);
    expected.rectangle(buttons, colour::black, colour::black);
    EXPECT_TRUE(samePicture(shownPicture(cal(), expected, buttons), expected));
    const std::array<std::string, 3> captions{"prev", "next", "close"};
    for (int i = 0; i < cal().children(); ++i) {
        const Fl_Widget& button = *cal().child(i);
        SCOPED_TRACE(captions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(button.label(), captions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(button.x(), 96 + 48 * i);
        EXPECT_EQ(button.y(), 144);
        EXPECT_EQ(button.w(), 48);
        EXPECT_EQ(button.h(), 24);
        EXPECT_EQ(button.labelsize(), 16);
    }
    // The close button, at 192 to 239 across.
    events::press(cal(), 1, 200, 150);
    events::release(cal(), 1, 200, 150);
    EXPECT_FALSE(cal().shown());
    // The calculator button, the upper half of cell 0.
    events::press(strip(), 1, 11, 11);
    events::release(strip(), 1, 11, 11);
    EXPECT_EQ(strip().h(), 48);
}

TEST_F(ZoomTest, TheZoomSubmenuResizesBothWindowsChecksTheZoomAndIsSaved)
{
    open();
    app().run(MenuCommand::flipCalendar);
    const std::array<const char*, 4> items{"1x", "2x", "3x", "4x"};
    for (const int zoom : {4, 2, 1, 3}) {
        SCOPED_TRACE(items[static_cast<std::size_t>(zoom - 1)]);
        events::choose(strip(), events::menuItem(menu(), items[static_cast<std::size_t>(zoom - 1)]));
        EXPECT_EQ(strip().w(), 54 * zoom);
        EXPECT_EQ(strip().h(), 12 * zoom);
        EXPECT_EQ(cal().w(), 120 * zoom);
        EXPECT_EQ(cal().h(), 84 * zoom);
        for (int other = 1; other <= 4; ++other)
            EXPECT_EQ(events::menuItem(menu(), items[static_cast<std::size_t>(other - 1)]).value() != 0, other == zoom);
    }
    events::choose(strip(), events::menuItem(menu(), "save settings"));
    EXPECT_TRUE(errors.empty());
    const std::string saved = readSettings();
    EXPECT_EQ(saved.substr(saved.find("\nCalTop=")), "\nCalTop=412\nZoom=3\n") << saved;
}

TEST_F(ZoomTest, TheScreensResolutionGivesTheZoomAndASaveLeavesItOut)
{
    screenDpi = 200;
    open();
    EXPECT_EQ(desk().layout().zoom, 2);
    EXPECT_EQ(strip().w(), 108);
    EXPECT_TRUE(events::menuItem(menu(), "2x").value());
    events::choose(strip(), events::menuItem(menu(), "save settings"));
    EXPECT_EQ(readSettings(), "[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=815\nCalTop=412\n");
}

struct ResourceRow {
    const char* text;
    std::optional<double> dpi;
};

TEST(XftDpi, TheResourceIsReadAsANumberOrNotAtAll)
{
    const std::array<ResourceRow, 8> rows{{
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
        {"*.dpi: 288\n", 288},
        {"Xft.dpi: 192dpi\n", std::nullopt},
        {"Xft.dpi: -96\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xcursor.size: 48\n", std::nullopt},
        {"", std::nullopt},
    }};
    for (const ResourceRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(xftDpiIn(row.text), row.dpi);
    }
    EXPECT_EQ(xftDpiIn(nullptr), std::nullopt);
}

} // namespace
