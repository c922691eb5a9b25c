#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "settings/SettingsPath.h"

namespace {

struct PathCase {
    std::string_view exePath;
    std::string_view settingsPath;
};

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
    FolderAccess access;
    const char* xdgConfigHome;
    const char* home;
    std::string_view expected;
};

const std::array<ChoiceCase, 8> choiceCases{{
    {FolderAccess::writable, "/xdg", "/home/u", "/opt/abacino/abacino.ini"},
    {FolderAccess::readOnly, "/xdg", "/home/u", "/xdg/abacino/abacino.ini"},
    {FolderAccess::readOnly, "/xdg/", "/home/u", "/xdg/abacino/abacino.ini"},
    {FolderAccess::readOnly, "", "/home/u", "/home/u/.config/abacino/abacino.ini"},
    {FolderAccess::readOnly, "relative/cfg", "/home/u", "/home/u/.config/abacino/abacino.ini"},
    {FolderAccess::readOnly, nullptr, "/home/u/", "/home/u/.config/abacino/abacino.ini"},
    {FolderAccess::readOnly, nullptr, "/", "/.config/abacino/abacino.ini"},
    {FolderAccess::readOnly, nullptr, nullptr, "/opt/abacino/abacino.ini"},
}};

TEST(SettingsPath, InstalledCopyUsesTheConfigurationFolder)
{
    for (const ChoiceCase& row : choiceCases) {
        EXPECT_EQ(chooseSettingsPath("/opt/abacino/abacino", row.access, row.xdgConfigHome,
                                     row.home),
                  row.expected)
            << (row.xdgConfigHome ? row.xdgConfigHome : "(null)") << " / "
            << (row.home ? row.home : "(null)");
    }
}

TEST(SettingsPath, FolderOfAPath)
{
    EXPECT_EQ(folderOf("/usr/bin/abacino"), "/usr/bin");
    EXPECT_EQ(folderOf("/abacino"), "/");
    EXPECT_EQ(folderOf("abacino"), ".");
}

TEST(SettingsPath, FolderAccessIsTested)
{
    EXPECT_EQ(folderAccess(testing::TempDir()), FolderAccess::writable);
    EXPECT_EQ(folderAccess("/no/such/folder"), FolderAccess::readOnly);
}

} // namespace
