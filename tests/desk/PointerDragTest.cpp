// The place of a dragged window comes from the pointer on the screen and the
// point grabbed at the press alone.

#include <gtest/gtest.h>

#include <array>

#include "desk/PointerDrag.h"

namespace {

struct DragRow {
    ScreenPoint pointer;
    ScreenPoint place;
};

TEST(PointerDrag, TheGrabbedPointStaysUnderThePointerWhereverThePointerGoes)
{
    // Grabbed at 20, 5 of the window; each row is the pointer on the screen
    // and where the window's corner must be. The same pointer twice gives
    // the same place: a burst of motion that reaches the program before the
    // window has moved cannot carry it further than the pointer.
    constexpr std::array<DragRow, 6> rows{{
        {{320, 405}, {300, 400}},
        {{380, 445}, {360, 440}},
        {{380, 445}, {360, 440}},
        {{10, 2}, {-10, -3}},
        {{0, 0}, {-20, -5}},
        {{1279, 1023}, {1259, 1018}},
    }};
    PointerDrag drag;
    drag.press(20, 5);
    for (const DragRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "pointer " << row.pointer.x << "," << row.pointer.y);
        EXPECT_EQ(drag.placeFor(row.pointer.x, row.pointer.y), row.place);
    }
}

TEST(PointerDrag, OnlyAHeldButtonDrags)
{
    PointerDrag drag;
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.placeFor(300, 300), std::nullopt) << "no press yet";
    drag.press(7, 9);
    EXPECT_TRUE(drag.dragging());
    drag.release();
    EXPECT_FALSE(drag.dragging());
    EXPECT_EQ(drag.placeFor(300, 300), std::nullopt) << "released";
    drag.press(1, 2);
    EXPECT_EQ(drag.placeFor(300, 300), (ScreenPoint{299, 298})) << "a new press grabs a new point";
}

} // namespace
