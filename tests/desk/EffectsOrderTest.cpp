// The order in which the desk's effects are carried out: every step, once,
// where carryOut puts it. A carrier that notes each step's name stands for
// the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk/DeskEffects.h"

namespace {

struct NotingCarrier {
    std::vector<std::string> steps;

    void setZoom(int) { steps.emplace_back("zoom"); }
    void placeStrip(Place) { steps.emplace_back("place strip"); }
    void sizeStrip(StripSize) { steps.emplace_back("size strip"); }
    void repaintStrip(unsigned, int, int, int) { steps.emplace_back("repaint strip"); }
    void placeCalendar(Place) { steps.emplace_back("place calendar"); }
    void repaintCalendar() { steps.emplace_back("repaint calendar"); }
    void showCalendar() { steps.emplace_back("show calendar"); }
    void hideCalendar() { steps.emplace_back("hide calendar"); }
    void closeBoth() { steps.emplace_back("close both"); }
    void writeAutostart(AutostartChange) { steps.emplace_back("write autostart"); }
    void readAutostart() { steps.emplace_back("read autostart"); }
    void setMenuChecks() { steps.emplace_back("menu checks"); }
    void copyToSelections(std::string_view) { steps.emplace_back("copy"); }
    void askForClipboard() { steps.emplace_back("ask for clipboard"); }
    void showMessage(const char*) { steps.emplace_back("message"); }
    void report(const Failure&) { steps.emplace_back("report"); }
    void openMenu() { steps.emplace_back("open menu"); }
    void chooseSheet(std::string_view) { steps.emplace_back("choose sheet"); }
};

// Every field set at once, which no input gives, shows the whole order.
DeskEffects everything(CalendarChange calendar)
{
    DeskEffects effects;
    effects.screen = {.repaintRows = stripRow::clock,
                      .clockChangedFrom = 0,
                      .zoom = 2,
                      .stripSize = StripSize{108, 48},
                      .stripPlace = Place{1, 2},
                      .calendarPlace = Place{3, 4},
                      .calendarRepaint = true,
                      .calendar = calendar,
                      .closeBoth = true};
    effects.requests = {.autostart = AutostartChange::enable,
                        .copyText = "1",
                        .paste = true,
                        .message = "text",
                        .failure = fail("failure"),
                        .openMenu = true,
                        .chooseSheet = ""};
    return effects;
}

TEST(EffectsOrder, TheScreenFirstThenTheRequestsAndTheLoopsOfTheirOwnLast)
{
    for (const CalendarChange calendar : {CalendarChange::show, CalendarChange::hide}) {
        const std::string showing = calendar == CalendarChange::show ? "show calendar" : "hide calendar";
        SCOPED_TRACE(showing);
        NotingCarrier carrier;
        carryOut(everything(calendar), carrier);
        const std::vector<std::string> expected{
            "zoom",          "place strip", "size strip", "repaint strip",     "place calendar",
            "repaint calendar", showing,    "close both", "write autostart",   "read autostart",
            "menu checks",   "copy",        "ask for clipboard", "message",    "report",
            "open menu",     "choose sheet"};
        EXPECT_EQ(carrier.steps, expected);
    }
}

// Most answers, a tick's above all, only repaint a row; the menu's marks are
// set after every answer, since a change of the desk may have moved them.
TEST(EffectsOrder, NothingAskedIsNothingDoneButTheMenuChecks)
{
    NotingCarrier carrier;
    carryOut(DeskEffects{}, carrier);
    EXPECT_EQ(carrier.steps, std::vector<std::string>{"menu checks"});

    DeskEffects tick;
    tick.screen.repaintRows = stripRow::clock;
    tick.screen.clockChangedFrom = 48;
    carrier.steps.clear();
    carryOut(tick, carrier);
    EXPECT_EQ(carrier.steps, (std::vector<std::string>{"repaint strip", "menu checks"}));
}

} // namespace
