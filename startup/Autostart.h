#pragma once
// Autostart is the user's XDG autostart entry for Abacino, the file that makes
// the desktop session start the program at log-in: where it lies, what it
// says, and writing, removing and reading it. It writes no other file and has
// no window; which menu item switches it is the windows' business.

#include <string>
#include <string_view>
#include <utility>

#include "errors/Failure.h"

class Autostart {
public:
    // The entry for the user given by the environment: $XDG_CONFIG_HOME, or
    // $HOME/.config, or the home in the password database when HOME is unset.
    static Autostart forThisUser();

    // Names the entry at a path of its own; the tests use their own folders.
    explicit Autostart(std::string entryPath)
        : m_entryPath(std::move(entryPath))
    {
    }

    // $XDG_CONFIG_HOME/autostart/abacino.desktop. An XDG_CONFIG_HOME that is
    // null, empty or not absolute counts as unset and gives
    // $HOME/.config/autostart/abacino.desktop. Without an absolute home either
    // there is no place for it, and the path is empty.
    static std::string entryPathFor(const char* xdgConfigHome, const char* home);

    // The program's path as one argument of a desktop entry's Exec key,
    // quoted where it holds a character the Exec rules reserve:
    // /opt/my apps/abacino is "/opt/my apps/abacino". Inside the quotes ",
    // `, $ and \ get a backslash, and every backslash is doubled once more
    // because the entry's own string escapes are undone first; % is %%.
    static std::string execArgument(std::string_view programPath);

    // The whole entry that starts programPath at log-in.
    static std::string entryText(std::string_view programPath);

    const std::string& entryPath() const { return m_entryPath; }

    // Whether the session will start Abacino from the entry: it exists and
    // neither Hidden=true nor X-GNOME-Autostart-enabled=false turns it off.
    bool active() const;

    // Writes the entry for programPath in one step (a temporary file renamed
    // into place), making the autostart folder if it is missing. A path that
    // is not absolute, or that holds a control character or bytes that are
    // not UTF-8, cannot be started from an entry and is refused. When the
    // running program's file has been replaced, as by a package upgrade, the
    // system names it "/usr/bin/abacino (deleted)"; the entry then names the
    // new file at the same place.
    Outcome enable(std::string_view programPath) const;

    // Removes the entry; an entry that is not there is no failure.
    Outcome disable() const;

private:
    std::string m_entryPath;
};
