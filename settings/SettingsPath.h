#pragma once
// Where the settings file lives: beside the executable when one is there, or
// when the executable is a copy the user unpacked or built in a folder they
// may write; else in the user's configuration folder. It names paths and
// looks at one file and one folder; it reads and writes no file.

#include <string>
#include <string_view>

enum class FolderAccess { writable, readOnly };

// Whether a settings file (or anything of that name) sits beside the program.
enum class BesideFile { present, absent };

// The executable's path with its extension replaced by ".ini". The extension
// begins at the last "." after the last "/"; a name without one gets ".ini"
// appended: "/opt/app.exe" is "/opt/app.ini", "/home/a.b/abacino" is
// "/home/a.b/abacino.ini". A name that is all extension keeps the rule too:
// "/x/.hidden" gives "/x/.ini".
std::string settingsPathFor(std::string_view exePath);

// The folder part of a path, without the last "/": "/usr/bin/abacino" is
// "/usr/bin", "/abacino" is "/", and a bare name is ".".
std::string folderOf(std::string_view path);

// The settings file for a run of the executable, by the first rule that holds:
// 1. settingsPathFor(exePath) when a file of that name is there: it is read
//    and saved there, so a file placed beside a program in a read-only
//    folder still counts (a save it refuses is reported);
// 2. $XDG_CONFIG_HOME/abacino/abacino.ini when the executable's folder is
//    named "bin": an installed copy (/usr/bin, ~/.local/bin) never writes
//    among programs;
// 3. settingsPathFor(exePath) when its folder is writable (a build folder, a
//    folder the user unpacked the program into);
// 4. else the XDG file.
// An XDG_CONFIG_HOME that is null, empty or not absolute counts as unset and
// gives $HOME/.config/abacino/abacino.ini. Without an absolute home either,
// the file stays beside the executable, where saving it will report why not.
std::string chooseSettingsPath(std::string_view exePath, BesideFile beside, FolderAccess exeFolder,
                               const char* xdgConfigHome, const char* home);

// Whether the user running the program may create files in the folder.
FolderAccess folderAccess(const std::string& folder);

// Whether anything, even a dangling link or a folder, has the path's name:
// reading it then reports what is wrong instead of silently using another file.
BesideFile besideFile(const std::string& path);

// chooseSettingsPath for this process: the file beside the executable looked
// for, its folder tested, the environment read, and the password database
// asked when HOME is unset.
std::string locateSettingsFile(std::string_view exePath);
