// The calculator row from key to key: which part of it each key asks the
// strip to put on the screen, and that what it leaves out is what the screen
// already shows.

#include <array>
#include <string_view>

#include "display/Surface.h"
#include "engine/KeyInput.h"
#include "tests/desk/DeskTest.h"

namespace {

using picture::crop;
using picture::samePicture;

class DeskCalcRowTest : public DeskTest {
protected:
    Settings bothRows() const
    {
        Settings settings;
        settings.height = 24;
        return settings;
    }

    // What the screen shows of the calculator row: the part each input asks
    // for, copied from the surface as the strip copies it.
    void showOnScreen(const DeskEffects& effects)
    {
        if (!(effects.screen.repaintRows & stripRow::calculator))
            return;
        const int from = std::clamp(effects.screen.calcChangedFrom, 0, surface::width);
        const int to = std::clamp(effects.screen.calcChangedTo, 0, surface::width);
        if (from < to)
            m_screen.copyRect(desk.image(), from, surface::calculatorRowY, to - from, 12, from, 0);
    }

    // One key, known by its code (Backspace, Escape, Delete) or by what it
    // types.
    DeskEffects press(int code, char typed)
    {
        return note(desk.pressKey({.code = code, .text = {&typed, typed ? 1u : 0u}}, now));
    }

    Bitmap m_screen{surface::width, 12};
};

TEST_F(DeskCalcRowTest, EachKeyAsksForTheCellsThatChanged)
{
    struct Case {
        std::string_view before;
        char key;
        int from;
        int to;
    };
    // With 9 cells, cell 8, the last, lies at x 48; the operator's cell 0 at x 0.
    const std::array cases{
        Case{"", '1', 48, 54},     // "0" becomes "1"
        Case{"1", '2', 42, 54},    // "12": both digits' cells
        Case{"12", '+', 0, 6},     // only the operator
        Case{"12+", '3', 42, 54},  // "3" over "12", and the point's two cells
        Case{"12+3", '=', 0, 54},  // "15" and "="
        Case{"7", '.', 0, 0},      // "7." looks as "7" does
        Case{"7.", '5', 42, 54},   // "7.5": the point to cell 7, marking cell 8's first column
        Case{"12=", '=', 0, 0},    // nothing changes: an empty part to put
    };
    for (const Case& c : cases) {
        start(bothRows());
        type(c.before);
        const DeskEffects effects = type(std::string_view(&c.key, 1));
        EXPECT_TRUE(effects.screen.repaintRows & stripRow::calculator) << c.before << " then " << c.key;
        if (c.from == c.to) {
            EXPECT_EQ(effects.screen.calcChangedFrom, effects.screen.calcChangedTo) << c.before << " then " << c.key;
            continue;
        }
        EXPECT_EQ(effects.screen.calcChangedFrom, c.from) << c.before << " then " << c.key;
        EXPECT_EQ(effects.screen.calcChangedTo, c.to) << c.before << " then " << c.key;
    }
}

TEST_F(DeskCalcRowTest, TheWholeRowWhenTheScreenMayShowSomethingElse)
{
    sheets.files["/sheet.bmp"] = patternPicture(200, 40);
    const DeskEffects first = start(bothRows());
    EXPECT_EQ(first.screen.calcChangedFrom, 0) << "the first drawing";
    EXPECT_GE(first.screen.calcChangedTo, surface::width) << "the first drawing";

    sheets.answers = {"/sheet.bmp"};
    const DeskEffects loaded = type("L");
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(loaded.screen.calcChangedFrom, 0) << "a new sheet";
    EXPECT_GE(loaded.screen.calcChangedTo, surface::width) << "a new sheet";

    const DeskEffects widened = command(MenuCommand::width12);
    ASSERT_TRUE(widened.screen.repaintRows & stripRow::calculator);
    EXPECT_EQ(widened.screen.calcChangedFrom, 0) << "a new width";
    EXPECT_GE(widened.screen.calcChangedTo, surface::width) << "a new width";
    // "12 digits" is 13 cells with the operator's: the last at x 72.
    EXPECT_EQ(type("4").screen.calcChangedFrom, 72) << "the last cell";
}

TEST_F(DeskCalcRowTest, TheScreenBuiltFromTheAskedPartsIsTheSurfaceAtEveryKey)
{
    // Long numbers, fractions, negative results, an overflow, the editing
    // keys and a paste, at two widths.
    constexpr std::string_view keys = "123.45*67=-999999=.5/3=9999999999*9999=0.0001*0.0001=";
    for (const int width : {9, 12}) {
        Settings settings = bothRows();
        settings.width = width;
        showOnScreen(start(settings));
        const auto check = [&](const char* what) {
            ASSERT_TRUE(samePicture(m_screen, crop(desk.image(), 0, surface::calculatorRowY, surface::width, 12)))
                << what << " at width " << width;
        };
        for (const char key : keys) {
            showOnScreen(type(std::string_view(&key, 1)));
            check("a typed key");
        }
        for (const int code : {keyCode::backspace, keyCode::backspace, keyCode::deleteKey, keyCode::escape}) {
            showOnScreen(press(code, 0));
            check("an editing key");
        }
        showOnScreen(type("76.5-"));
        showOnScreen(desk.paste("-12.25"));
        check("a paste");
        showOnScreen(type("="));
        check("the result of a paste");
    }
}

} // namespace
