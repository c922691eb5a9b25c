#include "startup/Autostart.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPath.h"

namespace {

constexpr std::string_view entryFileName = "abacino.desktop";
constexpr std::string_view deletedSuffix = " (deleted)";

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Characters that make the Exec rules ask for the argument to be quoted.
bool isReserved(char c)
{
    return std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

// Whether text is well-formed UTF-8 without control characters, as every
// value of a desktop entry must be.
bool isPrintableUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x20 || lead == 0x7f)
            return false;
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

bool isRegularFile(const std::string& path)
{
    struct stat status { };
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The value of a key in the [Desktop Entry] group of an entry's text, with
// blanks around "=" left out; empty when the key is not there.
std::string_view entryValue(std::string_view text, std::string_view key)
{
    bool inMainGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        const std::size_t equals = line.find_first_not_of(' ');
        if (equals == std::string_view::npos || line[equals] != '=')
            continue;
        line.remove_prefix(equals + 1);
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t last = line.find_last_not_of(" \r");
        return first == std::string_view::npos ? std::string_view{} : line.substr(first, last - first + 1);
    }
    return {};
}

// The program's path as an entry names it. When the running program's file
// has been replaced, as by a package upgrade, the system names it
// "/usr/bin/abacino (deleted)"; the new file at the same place is meant.
std::string runningProgram(std::string_view programPath)
{
    std::string program(programPath);
    if (program.ends_with(deletedSuffix) && !isRegularFile(program))
        program.resize(program.size() - deletedSuffix.size());
    return program;
}

Failure notWrittenFailure(const std::string& entryPath)
{
    return Failure{"Cannot change the autostart entry " + entryPath
                   + ": Abacino did not write it (it may be your own), so it is left as it is"};
}

} // namespace

Autostart Autostart::forThisUser()
{
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        // getpwuid's record lives until the next call, and the path is
        // copied out of it at once.
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    return Autostart(entryPathFor(std::getenv("XDG_CONFIG_HOME"), home));
}

std::string Autostart::entryPathFor(const char* xdgConfigHome, const char* home)
{
    std::string configHome;
    if (isAbsolute(xdgConfigHome) && *xdgConfigHome)
        configHome = withSlash(xdgConfigHome);
    else if (isAbsolute(home))
        configHome = withSlash(home) + ".config/";
    else
        return {};
    return configHome + "autostart/" + std::string(entryFileName);
}

std::string Autostart::execArgument(std::string_view programPath)
{
    bool quoted = false;
    for (const char c : programPath)
        quoted = quoted || isReserved(c);
    std::string argument = quoted ? "\"" : "";
    for (const char c : programPath) {
        if (c == '%') {
            argument += "%%";
        } else if (c == '\\') {
            // One backslash for the quoting, doubled for the string escape.
            argument += "\\\\\\\\";
        } else if (quoted && (c == '"' || c == '`' || c == '$')) {
            argument += "\\\\";
            argument += c;
        } else {
            argument += c;
        }
    }
    return quoted ? argument + "\"" : argument;
}

std::string Autostart::entryText(std::string_view programPath)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Abacino\n"
           "Comment=A tiny always-on-top strip with the time, a pocket calculator and a month calendar\n"
           "Exec=" + execArgument(programPath) + "\n"
           "Icon=abacino\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string Autostart::execProgram(std::string_view execValue)
{
    // The string escapes of every entry value come first: \s, \n, \t, \r
    // and \\.
    std::string value;
    for (std::size_t i = 0; i < execValue.size(); ++i) {
        const char c = execValue[i];
        if (c != '\\' || i + 1 == execValue.size()) {
            value += c;
            continue;
        }
        const char next = execValue[++i];
        const char meant = next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        if (meant != next || next == '\\') {
            value += meant;
        } else {
            value += c;
            value += next;
        }
    }
    // Then the Exec rules: a quoted argument, in which a backslash keeps the
    // character after it, or one up to the first blank; "%%" is "%".
    std::string program;
    const bool quoted = value.starts_with('"');
    for (std::size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted ? c == '"' : c == ' ')
            break;
        if (quoted && c == '\\' && i + 1 < value.size()) {
            program += value[++i];
        } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') {
            program += value[++i];
        } else {
            program += c;
        }
    }
    return program;
}

Autostart::Entry Autostart::find(std::string_view programPath) const
{
    struct stat status { };
    if (m_entryPath.empty() || (lstat(m_entryPath.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR)))
        return Entry::none;
    // Whatever cannot be read as an entry (a folder, a dangling link, a file
    // without read access) may be someone's and is left alone too.
    std::string text;
    if (!isRegularFile(m_entryPath) || readSettingsFile(m_entryPath, text))
        return Entry::notWritten;
    const std::string program = execProgram(entryValue(text, "Exec"));
    if (text != entryText(program))
        return Entry::notWritten;
    return program == runningProgram(programPath) ? Entry::thisProgram : Entry::otherProgram;
}

bool Autostart::startsProgram(std::string_view programPath) const
{
    std::string text;
    if (m_entryPath.empty() || !isRegularFile(m_entryPath) || readSettingsFile(m_entryPath, text))
        return false;
    return execProgram(entryValue(text, "Exec")) == runningProgram(programPath)
        && entryValue(text, "Hidden") != "true" && entryValue(text, "X-GNOME-Autostart-enabled") != "false";
}

Outcome Autostart::enable(std::string_view programPath) const
{
    if (m_entryPath.empty())
        return fail("Cannot write the autostart entry: neither XDG_CONFIG_HOME nor HOME names a folder");
    const std::string program = runningProgram(programPath);
    if (program.empty() || program.front() != '/' || !isPrintableUtf8(program))
        return fail("Cannot write the autostart entry " + m_entryPath + ": the program's path " + program
                    + " cannot be started from a desktop entry");
    if (program.find('%') != std::string::npos)
        return fail("Cannot write the autostart entry " + m_entryPath + ": the program's path " + program
                    + " holds a %, which desktops start in different ways; a path without one can be started");
    if (find(program) == Entry::notWritten)
        return notWrittenFailure(m_entryPath);
    if (Outcome failure = createFolders(folderOf(m_entryPath), "autostart folder"))
        return failure;
    return replaceFileAtomically(m_entryPath, entryText(program), FileKind{"autostart entry"});
}

Outcome Autostart::disable() const
{
    if (m_entryPath.empty())
        return std::nullopt;
    const Entry entry = find({});
    if (entry == Entry::none)
        return std::nullopt;
    if (entry == Entry::notWritten)
        return notWrittenFailure(m_entryPath);
    if (unlink(m_entryPath.c_str()) == 0 || errno == ENOENT)
        return std::nullopt;
    return fail("Cannot remove the autostart entry " + m_entryPath + ": " + std::strerror(errno));
}
