// The window tests' program: local time is UTC, so the clock rows and the
// calendar's today follow from the test clock alone, and the X display is
// opened once for every test, or every test is skipped when there is none.

// GoogleTest comes before the X headers, whose macros (None, Bool) would
// clash with its names.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "gui/X11.h"
#include "tests/gui/WindowTest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("TZ", "UTC", 1);
    tzset();

    // Listing the tests, as the build does to register them, needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const char* name = std::getenv("DISPLAY");
    if (name && *name) {
        // The display is opened as the program opens it, with its handler
        // of X errors.
        if (openDisplay("")) {
            markDisplayOpen();
        } else {
            std::fprintf(stderr, "The X display \"%s\" cannot be opened: every window test is skipped.\n", name);
        }
    } else {
        std::fprintf(stderr, "DISPLAY is not set: every window test is skipped.\n");
    }
    return RUN_ALL_TESTS();
}
