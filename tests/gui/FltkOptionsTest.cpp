// FLTK's options are settled without FLTK writing its preference files. This
// runs in a process of its own: FLTK reads its options once per process.
#include <gtest/gtest.h>

#include <FL/Fl.H>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/FltkOptions.h"

namespace {

namespace fs = std::filesystem;

TEST(FltkOptions, SettlingWritesNothingInTheHomeFolderAndKeepsHome)
{
    const fs::path home = fs::path(testing::TempDir()) / "fltk-options-home";
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);

    settleFltkOptions();
    EXPECT_STREQ(std::getenv("HOME"), home.c_str());
    EXPECT_FALSE(Fl::option(Fl::OPTION_FNFC_USES_GTK)) << "the file dialog must be FLTK's own";

    // Every later lookup, as a tooltip or a focus box makes, finds the
    // options already read.
    (void)Fl::option(Fl::OPTION_SHOW_TOOLTIPS);
    (void)Fl::option(Fl::OPTION_VISIBLE_FOCUS);
    EXPECT_TRUE(fs::is_empty(home)) << "FLTK wrote into " << home;
    fs::remove_all(home);
}

} // namespace
