/*
 * Decides which path the settings file has. locateSettingsFile gathers the facts from the file
 * system, the environment and the password database, and chooseSettingsPath turns them into a path
 * from its arguments alone, so its rules can be exercised without touching a disk. Both build on
 * settingsPathFor and folderOf, which only cut strings.
 */
#include "settings/SettingsPath.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes null, which getenv returns for an unset variable; an empty string fails the test on its
// first character.
bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// "/usr/bin/abacino" and "bin/abacino" are in a folder named bin;
// "/opt/binaries/abacino" is not.
bool inFolderNamedBin(std::string_view exePath)
{
    const std::string folder = folderOf(exePath);
    const std::size_t slash = folder.rfind('/');
    const std::string_view name = std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "bin";
}

} // namespace

std::string settingsPathFor(std::string_view exePath)
{
    const std::size_t slash = exePath.rfind('/');
    const std::size_t nameBegin = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = exePath.rfind('.');
    // A dot before the name belongs to a folder. In "/home/a.b/abacino" the dot is at 7 and the
    // name begins at 10, so nothing is cut off.
    const bool hasExtension = dot != std::string_view::npos && dot >= nameBegin;
    std::string path(hasExtension ? exePath.substr(0, dot) : exePath);
    path += ".ini";
    return path;
}

std::string folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    // Cutting at a slash in position 0 would leave an empty string instead of the root folder.
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

std::string chooseSettingsPath(std::string_view exePath, BesideFile beside, FolderAccess exeFolder,
                               const char* xdgConfigHome, const char* home)
{
    // A file already beside the program wins even in a bin folder or a read-only one; the other
    // two conditions only matter when there is none.
    if (beside == BesideFile::present || (exeFolder == FolderAccess::writable && !inFolderNamedBin(exePath))) {
        return settingsPathFor(exePath);
    }
    std::string configHome;
    if (isAbsolute(xdgConfigHome)) {
        configHome = xdgConfigHome;
    } else if (isAbsolute(home)) {
        configHome = home;
        // back() needs a non-empty string, which isAbsolute has ensured. The test keeps a home of
        // "/" from giving "//.config".
        if (configHome.back() != '/') {
            configHome += '/';
        }
        configHome += ".config";
    } else {
        return settingsPathFor(exePath);
    }
    if (configHome.back() != '/') {
        configHome += '/';
    }
    return configHome + "abacino/abacino.ini";
}

FolderAccess folderAccess(const std::string& folder)
{
    // W_OK alone is not enough to create a file: the folder must also be
    // searchable.
    return access(folder.c_str(), W_OK | X_OK) == 0 ? FolderAccess::writable : FolderAccess::readOnly;
}

BesideFile besideFile(const std::string& path)
{
    // lstat looks at a link itself, so a dangling one counts as present. A failure of any kind
    // counts as absent.
    struct stat info { };
    return lstat(path.c_str(), &info) == 0 ? BesideFile::present : BesideFile::absent;
}

std::string locateSettingsFile(std::string_view exePath)
{
    const char* home = std::getenv("HOME");
    // An empty or relative HOME is passed over just like an unset one.
    if (!isAbsolute(home)) {
        // getpwuid's record lives until the next call; it is copied below
        // before anything else asks.
        const passwd* entry = getpwuid(getuid());
        // A user without a record leaves home null, which chooseSettingsPath accepts.
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    return chooseSettingsPath(exePath, besideFile(settingsPathFor(exePath)), folderAccess(folderOf(exePath)),
                              std::getenv("XDG_CONFIG_HOME"), home);
}
