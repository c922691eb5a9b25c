#pragma once
// Where the settings file lives: beside the executable, named after it, when
// the user may write in that folder, else in the user's configuration folder.
// It names paths and tests one folder's access; it reads and writes no file.

#include <string>
#include <string_view>

enum class FolderAccess { writable, readOnly };

// The executable's path with its extension replaced by ".ini". The extension
// begins at the last "." after the last "/"; a name without one gets ".ini"
// appended: "/opt/app.exe" is "/opt/app.ini", "/home/a.b/abacino" is
// "/home/a.b/abacino.ini". A name that is all extension keeps the rule too:
// "/x/.hidden" gives "/x/.ini".
std::string settingsPathFor(std::string_view exePath);

// The folder part of a path, without the last "/": "/usr/bin/abacino" is
// "/usr/bin", "/abacino" is "/", and a bare name is ".".
std::string folderOf(std::string_view path);

// The settings file for a run of the executable: settingsPathFor(exePath)
// when its folder is writable, else $XDG_CONFIG_HOME/abacino/abacino.ini. An
// XDG_CONFIG_HOME that is null, empty or not absolute counts as unset and
// gives $HOME/.config/abacino/abacino.ini. Without an absolute home either,
// the file stays beside the executable, where saving it will report why not.
std::string chooseSettingsPath(std::string_view exePath, FolderAccess exeFolder,
                               const char* xdgConfigHome, const char* home);

// Whether the user running the program may create files in the folder.
FolderAccess folderAccess(const std::string& folder);

// chooseSettingsPath for this process: the executable's folder tested, the
// environment read, and the password database asked when HOME is unset.
std::string locateSettingsFile(std::string_view exePath);
