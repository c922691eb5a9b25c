// An X request the server refuses is noted once for each kind on stderr and
// the program goes on, as after a requestor's window is gone.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "tests/gui/WindowTest.h"

namespace {

int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST(XErrors, ARefusedRequestIsNotedOnceForEachKindAndTheProgramGoesOn)
{
    if (!displayIsOpen())
        GTEST_SKIP() << "no X display";
    // A window that no longer exists, as a requestor's that has gone.
    const Window gone = XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(fl_display, gone);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        XMapWindow(fl_display, gone);
        XUnmapWindow(fl_display, gone);
    }
    XSync(fl_display, False);
    const std::string noted = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(noted, "\n"), 2) << noted;
    EXPECT_EQ(count(noted, "X_MapWindow: BadWindow"), 1) << noted;
    EXPECT_EQ(count(noted, "X_UnmapWindow: BadWindow"), 1) << noted;
    // The connection still works.
    EXPECT_NE(XInternAtom(fl_display, "WM_NAME", True), static_cast<Atom>(None));
}

} // namespace
