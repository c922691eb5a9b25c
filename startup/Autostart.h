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
    // because the entry's own string escapes are undone first; % is %%, as
    // the rules say, though enable refuses such a path.
    static std::string execArgument(std::string_view programPath);

    // The whole entry that starts programPath at log-in.
    static std::string entryText(std::string_view programPath);

    const std::string& entryPath() const { return m_entryPath; }

    // What the entry on disk is to the program at programPath. Abacino
    // wrote it when its text is exactly entryText for the program its Exec
    // key names; any other entry (the user's own, with --settings or a
    // delay, or one the desktop turned off with Hidden=true) is someone
    // else's and is never changed.
    enum class Entry { none, thisProgram, otherProgram, notWritten };
    Entry find(std::string_view programPath) const;

    // Whether the session will start the program at programPath from the
    // entry, whoever wrote it: the entry exists, its command starts with
    // that path, and neither Hidden=true nor X-GNOME-Autostart-enabled=false
    // turns it off. An entry naming a program that was moved or deleted, or
    // another copy, does not start this one.
    bool startsProgram(std::string_view programPath) const;

    // Writes the entry for programPath in one step (a temporary file renamed
    // into place), making the autostart folder if it is missing; an entry
    // Abacino wrote before, for any copy, is replaced. An entry Abacino did
    // not write is refused and left as it is. A path that is not absolute,
    // that holds a control character or bytes that are not UTF-8, or a "%"
    // (GLib's launcher looks for the program under its "%%" and dex starts
    // it only unescaped, so no entry starts it on every desktop) is refused.
    // When the running program's file has been replaced, as by a package
    // upgrade, the system names it "/usr/bin/abacino (deleted)"; the entry
    // then names the new file at the same place.
    Outcome enable(std::string_view programPath) const;

    // Removes the entry Abacino wrote; an entry that is not there is no
    // failure, one it did not write is refused and left as it is.
    Outcome disable() const;

    // The program an entry's Exec value starts: its first argument with the
    // entry's escapes and quoting undone. "\"/opt/my apps/abacino\" --x"
    // gives /opt/my apps/abacino.
    static std::string execProgram(std::string_view execValue);

private:
    std::string m_entryPath;
};
