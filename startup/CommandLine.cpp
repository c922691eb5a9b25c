/*
 * Turns the program's arguments into a request, then into printed text and an exit status. parse
 * reads the words in order, looks value options up in valueSpellings, and stops at the first help,
 * version or mistake. answer acts on the stored request: nothing for a normal run, which lets main
 * go on to open the display, or else the status main returns at once. Help and version pass
 * through outputWritten, so a failed write changes their status from 0 to 1.
 */
#include "startup/CommandLine.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "startup/Version.h"

namespace {

constexpr int exitMistake = 2;

// The options that take a value, each with the spellings it answers to.
enum class ValueOption { settings, display };

struct ValueSpelling {
    std::string_view name;
    ValueOption option;
    std::string_view valueName;
};

// X programs take "-display"; Linux programs spell their long options with
// two dashes, so both are taken.
constexpr std::array<ValueSpelling, 3> valueSpellings{{
    {"--settings", ValueOption::settings, "a file name"},
    {"-display", ValueOption::display, "a display name"},
    {"--display", ValueOption::display, "a display name"},
}};

// Compares the whole name, so a shortened "--set" is not found. The result points into the
// constant table and stays valid; null means no option that takes a value.
const ValueSpelling* findValueOption(std::string_view name)
{
    for (const ValueSpelling& spelling : valueSpellings) {
        if (spelling.name == name)
            return &spelling;
    }
    return nullptr;
}

constexpr std::string_view usageText =
    "usage: abacino [--settings FILE] [-display NAME]\n"
    "       abacino --help | --version\n"
    "\n"
    "A clock strip above all windows, with a pocket calculator and a month calendar.\n"
    "\n"
    "  --settings FILE  read the layout from FILE and save it there, instead of\n"
    "                   abacino.ini beside the program or in ~/.config/abacino\n"
    "  -display NAME    show the windows on the X display NAME (also --display);\n"
    "                   without it, on the one $DISPLAY names\n"
    "  -h, --help       print this text and exit\n"
    "  --version        print the version and exit\n";

} // namespace

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    CommandLine line;
    // Returns a copy of line, with any values read so far still in it. Each caller returns it at
    // once, so the first mistake is the one reported.
    const auto mistake = [&line](std::string text) {
        line.m_request = Request::mistake;
        line.m_mistake = std::move(text);
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            line.m_request = Request::help;
            return line;
        }
        if (argument == "--version") {
            line.m_request = Request::version;
            return line;
        }
        // "--settings=FILE" is "--settings FILE" in one word.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        // Without a "=", equals is npos and substr keeps the whole argument. Only words with two
        // dashes are split: "--display=:1" gives "--display" and ":1", while "-display=:1" is
        // looked up whole and is an unknown option.
        const std::string_view name = argument.substr(0, equals);
        const ValueSpelling* option = findValueOption(name);
        if (!option) {
            if (argument.starts_with('-') && argument.size() > 1)
                return mistake("unknown option '" + std::string(argument) + "'");
            return mistake("unexpected argument '" + std::string(argument) + "'");
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next word is taken whatever it looks like, so "--settings --help" chooses a file
            // named --help. Advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        // Covers an option at the end of the line, an empty next word and "--settings=", which
        // does not go on to take the word after it.
        if (value.empty())
            return mistake("option '" + std::string(name) + "' needs " + std::string(option->valueName));
        switch (option->option) {
        case ValueOption::settings:
            line.m_settingsPath = value;
            break;
        case ValueOption::display:
            line.m_displayName = value;
            break;
        }
    }
    return line;
}

std::string_view CommandLine::usage()
{
    return usageText;
}

namespace {

// Status 0 when what was printed on out reached it; otherwise, as GNU
// programs do, a line on err saying why and status 1, since a help text
// written to a full disk is no help.
int outputWritten(std::FILE* out, std::FILE* err)
{
    errno = 0;
    if (std::fflush(out) == 0 && !std::ferror(out))
        return 0;
    // The flush can succeed although an earlier write failed, which only ferror then shows. errno
    // is still the 0 set above in that case, so EIO serves as the reason.
    const int reason = errno != 0 ? errno : EIO;
    std::fprintf(err, "abacino: write error: %s\n", std::strerror(reason));
    return 1;
}

} // namespace

std::optional<int> CommandLine::answer(std::FILE* out, std::FILE* err) const
{
    switch (m_request) {
    case Request::run:
        return std::nullopt;
    case Request::help:
        std::fwrite(usageText.data(), 1, usageText.size(), out);
        return outputWritten(out, err);
    case Request::version:
        std::fprintf(out, "abacino %.*s\n", static_cast<int>(programVersion.size()), programVersion.data());
        return outputWritten(out, err);
    case Request::mistake:
        std::fprintf(err, "abacino: %s\n", m_mistake.c_str());
        std::fwrite(usageText.data(), 1, usageText.size(), err);
        return exitMistake;
    }
    return exitMistake;
}
