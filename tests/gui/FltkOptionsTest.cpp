// FLTK's options and its file dialog's preferences are settled without FLTK
// writing its preference files. Each test runs in a process of its own:
// FLTK reads its options, and the dialog its preferences, once per process.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/x.H>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

// FLTK reads, and writes back, a system-wide preference file under /etc,
// which only the superuser can write. The program is run in a process with
// an /etc of its own, empty, as the superuser could start it.
TEST(FltkOptions, SettlingAsTheSuperuserWritesNothingUnderEtc)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can write FLTK's system-wide preferences";
    const fs::path home = fs::path(testing::TempDir()) / "fltk-options-root-home";
    fs::remove_all(home);
    fs::create_directories(home);
    constexpr int noPrivateEtc = 77;
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("none", "/etc", "tmpfs", 0, "mode=0755") != 0)
            _exit(noPrivateEtc);
        setenv("HOME", home.c_str(), 1);
        settleFltkOptions();
        (void)Fl::option(Fl::OPTION_SHOW_TOOLTIPS);
        _exit(fs::is_empty("/etc") && fs::is_empty(home) ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::remove_all(home);
    if (WIFEXITED(status) && WEXITSTATUS(status) == noPrivateEtc)
        GTEST_SKIP() << "no mount namespace of its own can be made here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "FLTK wrote its preferences under /etc";
}

TEST(FltkOptions, TheFileDialogWritesNothingInTheHomeFolder)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        GTEST_SKIP() << "no X display";
    fl_open_display(display);
    const fs::path home = fs::path(testing::TempDir()) / "file-dialog-home";
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);

    settleFltkOptions();
    settleFileChooserPreferences();
    EXPECT_STREQ(std::getenv("HOME"), home.c_str());
    // Each dialog is made as the program makes it for "L", and dropped
    // unshown, as a cancel leaves it.
    for (int dialog = 0; dialog < 2; ++dialog) {
        settleFileChooserPreferences();
        Fl_File_Chooser chooser(nullptr, nullptr, Fl_File_Chooser::SINGLE, nullptr);
    }
    EXPECT_TRUE(fs::is_empty(home)) << "the file dialog wrote into " << home;
    fs::remove_all(home);
}

} // namespace
