// abacino-render: draws what Abacino's windows would show, without a display.
//
//   abacino-render main [--keys KEYS] [--cells N] [--rows 1|2] [--time H:MM:SS] --out FILE.png
//   abacino-render calendar --month YYYY-MM [--today YYYY-MM-DD] --out FILE.png
//   abacino-render sheet [--style builtin|lcd] --out FILE.bmp
//   abacino-render icon [--size 16|24|32|48|64|128|256] --out FILE.png|FILE.svg
//   abacino-render chart --out FILE.png
//
// Every PNG command takes --scale K to enlarge without smoothing.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "desk/LocalTime.h"
#include "display/GlyphSheet.h"
#include "display/Icon.h"
#include "display/IconSvg.h"
#include "engine/KeyInput.h"
#include "startup/Version.h"
#include "tools/OutputFile.h"
#include "tools/PngFile.h"
#include "tools/RenderCommands.h"

namespace {

constexpr int exitBadArguments = 2;
constexpr int exitFailed = 1;

struct BadArgument {
    std::string message;
};

const char* const usage =
    "usage: abacino-render main [--keys KEYS] [--cells N] [--rows 1|2] [--time H:MM:SS] [--scale K] --out FILE.png\n"
    "       abacino-render calendar --month YYYY-MM [--today YYYY-MM-DD] [--scale K] --out FILE.png\n"
    "       abacino-render sheet [--style builtin|lcd] --out FILE.bmp\n"
    "       abacino-render icon [--size 16|24|32|48|64|128|256] [--scale K] --out FILE.png|FILE.svg\n"
    "       abacino-render chart [--scale K] --out FILE.png\n";

// The options of one command, each given at most once.
class Options {
public:
    Options(int argc, char** argv, std::initializer_list<std::string_view> known)
    {
        for (int i = 2; i < argc; ++i) {
            const std::string_view name = argv[i];
            if (std::find(known.begin(), known.end(), name) == known.end())
                throw BadArgument{"unknown argument " + std::string(name)};
            if (i + 1 >= argc)
                throw BadArgument{std::string(name) + " needs a value"};
            if (!m_values.emplace(std::string(name), argv[++i]).second)
                throw BadArgument{std::string(name) + " is given twice"};
        }
    }

    std::optional<std::string> get(const std::string& name) const
    {
        const auto it = m_values.find(name);
        return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::string required(const std::string& name) const
    {
        if (auto value = get(name))
            return *value;
        throw BadArgument{name + " is required"};
    }

    int integer(const std::string& name, int fallback, int low, int high) const
    {
        const auto text = get(name);
        if (!text)
            return fallback;
        int value = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (ec != std::errc{} || end != text->data() + text->size() || value < low || value > high)
            throw BadArgument{name + " must be a whole number from " + std::to_string(low) + " to "
                              + std::to_string(high) + ", not \"" + *text + "\""};
        return value;
    }

private:
    std::map<std::string, std::string> m_values;
};

// Splits "a<sep>b<sep>c" into numbers of digits alone, with the given digit
// counts (0: 1 or more).
std::optional<std::vector<int>> numberFields(std::string_view text, char separator, std::vector<int> digitCounts)
{
    std::vector<int> values;
    for (std::size_t field = 0; field < digitCounts.size(); ++field) {
        const std::size_t end = field + 1 < digitCounts.size() ? text.find(separator) : text.size();
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view part = text.substr(0, end);
        if (part.empty() || (digitCounts[field] && static_cast<int>(part.size()) != digitCounts[field]))
            return std::nullopt;
        // Digits only: from_chars would take "-1" as well.
        if (part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        int value = 0;
        const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc{} || p != part.data() + part.size())
            return std::nullopt;
        values.push_back(value);
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return values;
}

// The keys named in braces, each as the window's key event describes it.
struct NamedKey {
    std::string_view name;
    KeyInput input;
};
constexpr std::array<NamedKey, 4> namedKeys{{
    {"{Enter}", {.code = 0, .text = "\r"}},
    {"{Delete}", {.code = keyCode::deleteKey, .text = {}}},
    {"{Backspace}", {.code = keyCode::backspace, .text = {}}},
    {"{Escape}", {.code = keyCode::escape, .text = {}}},
}};

// Each key as the windows describe a key press, its text a part of text,
// so the tool types what the program would; only the calculator's keys make
// sense here.
std::vector<KeyInput> parseKeys(std::string_view text)
{
    std::vector<KeyInput> keys;
    while (!text.empty()) {
        KeyInput input{.code = 0, .text = text.substr(0, 1)};
        std::size_t length = 1;
        for (const NamedKey& named : namedKeys) {
            if (text.starts_with(named.name)) {
                input = named.input;
                length = named.name.size();
            }
        }
        const KeyMeaning meaning = text.front() == '\r' ? KeyMeaning{} : meaningOfKey(input);
        if (meaning.action != KeyAction::engineKey)
            throw BadArgument{"--keys may hold only 0-9 . , * + - / = {Enter} {Delete} {Backspace} {Escape}, not \""
                              + std::string(text) + "\""};
        keys.push_back(input);
        text.remove_prefix(length);
    }
    return keys;
}

TimeOfDay parseTime(const std::optional<std::string>& text)
{
    if (!text)
        return localTime(WallClock::now()).time;
    const auto fields = numberFields(*text, ':', {0, 2, 2});
    if (!fields || (*fields)[0] > 23 || (*fields)[1] > 59 || (*fields)[2] > 59)
        throw BadArgument{"--time must be H:MM:SS, not \"" + *text + "\""};
    return {(*fields)[0], (*fields)[1], (*fields)[2]};
}

CalendarDate today()
{
    return localTime(WallClock::now()).date;
}

// Refuses, as a bad argument, a picture that enlarged would be larger than
// the tool writes.
void checkOutputSize(const Bitmap& picture, int scale)
{
    const long long width = static_cast<long long>(picture.width()) * scale;
    const long long height = static_cast<long long>(picture.height()) * scale;
    if (width * height > largestPngPixels)
        throw BadArgument{"--scale " + std::to_string(scale) + " would make a picture of " + std::to_string(width)
                          + " x " + std::to_string(height) + " pixels; at most " + std::to_string(largestPngPixels)
                          + " (4096 x 4096) are written"};
}

// Status 0 when what was printed reached stdout; otherwise, as GNU programs
// do, one line on stderr and status 1: a help text sent to a full disk is
// no help.
int outputWritten()
{
    errno = 0;
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::cerr << "abacino-render: write error: " << std::strerror(errno != 0 ? errno : EIO) << '\n';
    return exitFailed;
}

// The --out path, refused as a bad argument when it names something other
// than a regular file: a folder, a named pipe, a device such as /dev/null.
std::string outputPath(const Options& options)
{
    std::string out = options.required("--out");
    if (const Outcome refusal = checkOutputPath(out))
        throw BadArgument{refusal->text};
    return out;
}

int finish(const Outcome& outcome)
{
    if (outcome) {
        std::cerr << "abacino-render: " << outcome->text << '\n';
        return exitFailed;
    }
    return 0;
}

int runMain(const Options& options)
{
    MainPictureRequest request;
    // The keys' texts lie in keys.
    const std::string keys = options.get("--keys").value_or("");
    request.keys = parseKeys(keys);
    request.cells = options.integer("--cells", 9, 1, 64);
    request.rows = options.integer("--rows", 2, 1, 2);
    request.time = parseTime(options.get("--time"));
    const int scale = options.integer("--scale", 1, 1, 64);
    const std::string out = outputPath(options);
    std::string overflows;
    const Bitmap picture = renderMainWindow(request, overflows);
    std::cerr << overflows;
    checkOutputSize(picture, scale);
    return finish(writePng(out, picture, scale));
}

int runCalendar(const Options& options)
{
    const std::string monthText = options.required("--month");
    const auto month = numberFields(monthText, '-', {0, 2});
    if (!month || (*month)[0] > 65535 || (*month)[1] < 1 || (*month)[1] > 12)
        throw BadArgument{"--month must be YYYY-MM, not \"" + monthText + "\""};
    CalendarDate day = today();
    if (const auto todayText = options.get("--today")) {
        const auto fields = numberFields(*todayText, '-', {0, 2, 2});
        // A day that no month has, such as 2026-02-31, is refused too.
        if (!fields || (*fields)[0] < 1 || (*fields)[0] > 9999
            || !std::chrono::year_month_day(std::chrono::year((*fields)[0]),
                                            std::chrono::month(static_cast<unsigned>((*fields)[1])),
                                            std::chrono::day(static_cast<unsigned>((*fields)[2])))
                    .ok())
            throw BadArgument{"--today must be a date YYYY-MM-DD that exists, not \"" + *todayText + "\""};
        day = {static_cast<std::uint16_t>((*fields)[0]), static_cast<std::uint16_t>((*fields)[1]),
               static_cast<std::uint16_t>((*fields)[2])};
    }
    const int scale = options.integer("--scale", 1, 1, 64);
    const std::string out = outputPath(options);
    Bitmap picture;
    if (Outcome failure = renderCalendar(static_cast<std::uint16_t>((*month)[0]),
                                         static_cast<std::uint16_t>((*month)[1]), day, picture))
        return finish(failure);
    checkOutputSize(picture, scale);
    return finish(writePng(out, picture, scale));
}

int runSheet(const Options& options)
{
    const std::string style = options.get("--style").value_or("builtin");
    if (style != "builtin" && style != "lcd")
        throw BadArgument{"--style must be builtin or lcd, not \"" + style + "\""};
    const std::string out = outputPath(options);
    const auto bytes = style == "lcd" ? lcdSheetBmp() : builtinSheetBmp();
    return finish(writeOutputFile(out, bytes));
}

int iconSide(const Options& options)
{
    const int side = options.integer("--size", 32, 1, installedIconSides.back());
    if (std::find(installedIconSides.begin(), installedIconSides.end(), side) == installedIconSides.end())
        throw BadArgument{"--size must be 16, 24, 32, 48, 64, 128 or 256, not " + std::to_string(side)};
    return side;
}

// A file name ending in ".svg" gets the scalable picture, any other a PNG.
int runIcon(const Options& options)
{
    const int side = iconSide(options);
    const int scale = options.integer("--scale", 1, 1, 64);
    const std::string out = outputPath(options);
    const auto source = iconSourceFor(side);
    if (!source)
        throw BadArgument{"--size " + std::to_string(side) + " has no drawing"};
    const AppIcon icon = drawAppIcon(source->drawing);
    checkOutputSize(icon.pixels, source->scale * scale);
    if (!out.ends_with(".svg"))
        return finish(writePng(out, icon.pixels, source->scale * scale, &icon.alpha));
    const std::string svg = iconSvg(icon, side * scale);
    return finish(writeOutputFile(out, std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())));
}

int runChart(const Options& options)
{
    const int scale = options.integer("--scale", 1, 1, 64);
    const std::string out = outputPath(options);
    const Bitmap chart = renderSheetChart(builtinSheet());
    checkOutputSize(chart, scale);
    return finish(writePng(out, chart, scale));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "abacino-render: a command is needed: main, calendar, sheet, icon or chart\n";
        return exitBadArguments;
    }
    if (std::string_view(argv[1]) == "--help") {
        std::cout << usage;
        return outputWritten();
    }
    if (std::string_view(argv[1]) == "--version") {
        std::cout << "abacino-render " << programVersion << '\n';
        return outputWritten();
    }
    const std::string_view command = argv[1];
    // Past a file size limit a write must fail like a full disk, with the
    // old output kept, rather than end the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        if (command == "main")
            return runMain(Options(argc, argv, {"--keys", "--cells", "--rows", "--time", "--scale", "--out"}));
        if (command == "calendar")
            return runCalendar(Options(argc, argv, {"--month", "--today", "--scale", "--out"}));
        if (command == "sheet")
            return runSheet(Options(argc, argv, {"--style", "--out"}));
        if (command == "icon")
            return runIcon(Options(argc, argv, {"--size", "--scale", "--out"}));
        if (command == "chart")
            return runChart(Options(argc, argv, {"--scale", "--out"}));
        throw BadArgument{"unknown command " + std::string(command)};
    } catch (const BadArgument& bad) {
        std::cerr << "abacino-render: " << bad.message << '\n';
        return exitBadArguments;
    } catch (const std::bad_alloc&) {
        // Under a memory limit: a line and a failure, no abort.
        std::cerr << "abacino-render: out of memory\n";
        return exitFailed;
    } catch (const std::exception& error) {
        std::cerr << "abacino-render: " << error.what() << '\n';
        return exitFailed;
    }
}
