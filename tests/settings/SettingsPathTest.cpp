/*
 * Checks how the place of the settings file is worked out from the program's path. Two tables feed
 * the functions that work on plain arguments, so file state, folder access and environment values
 * come from the rows and not from the machine. The two functions that ask the disk for such
 * answers, besideFile and folderAccess, are tried on real files and folders at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "settings/SettingsPath.h"

namespace {

struct PathCase {
    std::string_view exePath;
    std::string_view settingsPath;
};

// Only the last dot of the last path part starts an extension: a.b keeps its dot, and
// abacino.x86.bin loses just .bin. A leading dot counts too, so .hidden becomes .ini, where
// std::filesystem would see a name without an extension.
constexpr std::array<PathCase, 8> pathCases{{
    {"/opt/app.exe", "/opt/app.ini"},
    {"/usr/bin/abacino", "/usr/bin/abacino.ini"},
    {"/home/a.b/abacino", "/home/a.b/abacino.ini"},
    {"/home/a.b/abacino.x86.bin", "/home/a.b/abacino.x86.ini"},
    {"/x/.hidden", "/x/.ini"},
    {"/x/abacino.", "/x/abacino.ini"},
    {"abacino", "abacino.ini"},
    {"app.exe", "app.ini"},
}};

TEST(SettingsPath, ExtensionIsReplacedOrAdded)
{
    for (const PathCase& row : pathCases) {
        EXPECT_EQ(settingsPathFor(row.exePath), row.settingsPath) << row.exePath;
    }
}

struct ChoiceCase {
    std::string_view exePath;
    BesideFile beside;
    FolderAccess access;
    // Null is an unset variable and "" one set to nothing. A string_view could not be built from
    // null, hence the plain pointers.
    const char* xdgConfigHome;
    const char* home;
    std::string_view expected;
};

constexpr BesideFile present = BesideFile::present;
constexpr BesideFile absent = BesideFile::absent;
constexpr FolderAccess writable = FolderAccess::writable;
constexpr FolderAccess readOnly = FolderAccess::readOnly;

// The rows also pin the order of the rules: /usr/bin is writable in one row, yet its bin name
// decides first. In the last row no variable names a folder, so the path beside the program is
// given although that folder is read-only.
const std::array<ChoiceCase, 16> choiceCases{{
    // A file beside the program is the one used, wherever the program is.
    {"/opt/abacino/abacino", present, readOnly, "/xdg", "/home/u", "/opt/abacino/abacino.ini"},
    {"/opt/abacino/abacino", present, writable, "/xdg", "/home/u", "/opt/abacino/abacino.ini"},
    {"/home/u/.local/bin/abacino", present, writable, "/xdg", "/home/u", "/home/u/.local/bin/abacino.ini"},
    {"/usr/bin/abacino", present, readOnly, nullptr, "/home/u", "/usr/bin/abacino.ini"},
    // Without one, a program in a folder named bin is an installed copy.
    {"/home/u/.local/bin/abacino", absent, writable, "/xdg", "/home/u", "/xdg/abacino/abacino.ini"},
    {"/usr/bin/abacino", absent, writable, nullptr, "/home/u", "/home/u/.config/abacino/abacino.ini"},
    {"bin/abacino", absent, writable, "/xdg", "/home/u", "/xdg/abacino/abacino.ini"},
    // Any other folder: beside the program when it may be written.
    {"/home/u/src/abacino/build/abacino", absent, writable, "/xdg", "/home/u", "/home/u/src/abacino/build/abacino.ini"},
    {"/opt/binaries/abacino", absent, writable, "/xdg", "/home/u", "/opt/binaries/abacino.ini"},
    {"/opt/abacino/abacino", absent, readOnly, "/xdg", "/home/u", "/xdg/abacino/abacino.ini"},
    // How the configuration folder is found.
    {"/opt/abacino/abacino", absent, readOnly, "/xdg/", "/home/u", "/xdg/abacino/abacino.ini"},
    {"/opt/abacino/abacino", absent, readOnly, "", "/home/u", "/home/u/.config/abacino/abacino.ini"},
    {"/opt/abacino/abacino", absent, readOnly, "relative/cfg", "/home/u", "/home/u/.config/abacino/abacino.ini"},
    {"/opt/abacino/abacino", absent, readOnly, nullptr, "/home/u/", "/home/u/.config/abacino/abacino.ini"},
    {"/opt/abacino/abacino", absent, readOnly, nullptr, "/", "/.config/abacino/abacino.ini"},
    {"/usr/bin/abacino", absent, readOnly, nullptr, nullptr, "/usr/bin/abacino.ini"},
}};

TEST(SettingsPath, FileBesideTheProgramThenInstalledCopyThenWritableFolder)
{
    for (const ChoiceCase& row : choiceCases) {
        // A null char pointer must not be streamed, so the message puts a text in its place.
        EXPECT_EQ(chooseSettingsPath(row.exePath, row.beside, row.access, row.xdgConfigHome, row.home), row.expected)
            << row.exePath << " / " << (row.xdgConfigHome ? row.xdgConfigHome : "(null)") << " / "
            << (row.home ? row.home : "(null)");
    }
}

TEST(SettingsPath, FolderOfAPath)
{
    EXPECT_EQ(folderOf("/usr/bin/abacino"), "/usr/bin");
    EXPECT_EQ(folderOf("/abacino"), "/");
    EXPECT_EQ(folderOf("abacino"), ".");
}

TEST(SettingsPath, BesideFileCountsAnythingOfThatName)
{
    const std::string folder = testing::TempDir() + "/beside-file-test";
    // Leftovers of a broken-off run would make create_symlink throw.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/folder.ini");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // looked at.
    std::ofstream(folder + "/file.ini") << "[Calc]\n";
    std::filesystem::create_symlink(folder + "/nowhere", folder + "/dangling.ini");
    EXPECT_EQ(besideFile(folder + "/file.ini"), BesideFile::present);
    EXPECT_EQ(besideFile(folder + "/folder.ini"), BesideFile::present);
    // The link's target does not exist, so a check that follows links would answer absent here.
    EXPECT_EQ(besideFile(folder + "/dangling.ini"), BesideFile::present);
    EXPECT_EQ(besideFile(folder + "/missing.ini"), BesideFile::absent);
    std::filesystem::remove_all(folder);
}

TEST(SettingsPath, FolderAccessIsTested)
{
    EXPECT_EQ(folderAccess(testing::TempDir()), FolderAccess::writable);
    // A folder that does not exist counts as one that cannot be written.
    EXPECT_EQ(folderAccess("/no/such/folder"), FolderAccess::readOnly);
}

} // namespace
