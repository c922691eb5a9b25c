#pragma once
// CommandLine reads the program's arguments as Linux and X programs take
// them: --help, --version, --settings FILE and -display NAME. It says what the
// run is to do and prints the answers that need no window; it opens no display
// and reads no file.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

class CommandLine {
public:
    enum class Request { run, help, version, mistake };

    // Reads argv[1] to argv[argc - 1] in order. --help or --version ends the
    // reading, so "abacino --help --bogus" still helps; an option read before
    // them that is wrong makes the whole line a mistake. A later --settings or
    // -display replaces an earlier one, as X programs do.
    static CommandLine parse(int argc, const char* const* argv);

    Request request() const { return m_request; }
    // The settings file chosen with --settings; empty: the usual place.
    const std::string& settingsPath() const { return m_settingsPath; }
    // The X display chosen with -display; empty: the one $DISPLAY names.
    const std::string& displayName() const { return m_displayName; }
    // For a mistake, the one line that says what was wrong, without "abacino: ".
    const std::string& mistake() const { return m_mistake; }

    // The help text: the forms of the command and what each option does.
    static std::string_view usage();

    // What a run that opens no window prints, and its exit status: the help
    // text on out (0), the version on out (0), or the mistake and the help
    // text on err (2). Help or version that cannot be written to out (a full
    // disk) gives "abacino: write error: No space left on device" on err and 1.
    // A run that is to open the windows prints nothing and gives nothing.
    std::optional<int> answer(std::FILE* out, std::FILE* err) const;

private:
    Request m_request = Request::run;
    std::string m_settingsPath;
    std::string m_displayName;
    std::string m_mistake;
};
