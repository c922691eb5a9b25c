// Fuzz target of the settings file's text: any bytes as the file, then a save
// of the seven keys. Every line that is not one of those keys survives byte
// for byte, each key is changed or added at most once, and reading the saved
// text back gives the saved values. A broken property aborts.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniText.h"
#include "settings/Settings.h"

namespace {

constexpr std::array<std::string_view, 7> keyNames = {"Left", "Top", "Width", "Height", "CalDisp", "CalLeft", "CalTop"};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void broken(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "Broken property: %s\n", what);
    if (!detail.empty())
        std::fprintf(stderr, "  at: \"%.*s\"\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The lines of a text, each with its own line ending; the last may have none.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // LF, CRLF and a CR on its own each end a line.
        const std::size_t end = text.find_first_of("\r\n");
        const bool crLf =
            end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        const std::size_t length = end == std::string_view::npos ? text.size() : end + (crLf ? 2 : 1);
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Which of the seven keys a line names, by a deliberately loose reading (any
// section, any occurrence), or -1. A loose reading can only let more lines
// change, never hide a line that should have stayed.
int keyOfLine(std::string_view line)
{
    if (line.starts_with(byteOrderMark))
        line.remove_prefix(byteOrderMark.size());
    const std::string_view body = trim(line);
    if (body.empty() || body.front() == ';' || body.front() == '#' || body.front() == '[')
        return -1;
    const std::string_view name = trim(body.substr(0, body.find('=')));
    for (std::size_t k = 0; k < keyNames.size(); ++k)
        if (equalNoCase(name, keyNames[k]))
            return static_cast<int>(k);
    return -1;
}

// The seven values: from the input's last 28 bytes when it has them, so the
// fuzzer reaches every 32-bit value, else fixed odd ones.
Settings valuesFrom(const std::uint8_t* data, std::size_t size)
{
    std::array<std::int32_t, 7> v = {-2147483647 - 1, 2147483647, 13, 24, -1, 0, 250};
    if (size >= 28) {
        for (std::size_t k = 0; k < 7; ++k) {
            std::uint32_t u = 0;
            std::memcpy(&u, data + size - 28 + 4 * k, 4);
            v[k] = static_cast<std::int32_t>(u);
        }
    }
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

bool endsWithNewLine(std::string_view line)
{
    return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

// Walks the old and the new lines together. A new line that differs from
// the old one must be a key line of the same key (changed), or a key line or
// the section header put in by the save (added). An old last line without a
// line ending may gain one.
void checkOtherLinesKept(std::string_view oldText, std::string_view newText)
{
    const auto oldLines = linesOf(oldText);
    const auto newLines = linesOf(newText);
    std::array<int, 7> edits{};
    int headersAdded = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < newLines.size()) {
        const std::string_view now = newLines[j];
        if (i < oldLines.size()) {
            const std::string_view was = oldLines[i];
            const bool lastUnterminated = i + 1 == oldLines.size() && !endsWithNewLine(was);
            if (now == was
                || (lastUnterminated && now.starts_with(was)
                    && (now.substr(was.size()) == "\n" || now.substr(was.size()) == "\r\n"
                        || now.substr(was.size()) == "\r"))) {
                ++i;
                ++j;
                continue;
            }
            const int key = keyOfLine(now);
            if (key >= 0 && keyOfLine(was) == key) {
                ++edits[static_cast<std::size_t>(key)];
                ++i;
                ++j;
                continue;
            }
        }
        // A file that is only a byte order mark gets the section on the
        // mark's line, the mark kept in front of it.
        if (i + 1 == oldLines.size() && oldLines[i] == byteOrderMark && now.starts_with(byteOrderMark)
            && trim(now.substr(byteOrderMark.size())) == "[Calc]") {
            ++headersAdded;
            ++i;
            ++j;
            continue;
        }
        const int key = keyOfLine(now);
        if (key >= 0)
            ++edits[static_cast<std::size_t>(key)];
        else if (trim(now) == "[Calc]")
            ++headersAdded;
        else
            broken("a line changed that is not one of the seven keys", now);
        ++j;
    }
    if (i != oldLines.size())
        broken("a line of the old text is missing", oldLines[i]);
    for (int count : edits)
        if (count > 1)
            broken("a key was changed or added more than once");
    if (headersAdded > 1)
        broken("the section was added more than once");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view oldText(reinterpret_cast<const char*>(data), size);
    const Settings saved = valuesFrom(data, size);

    IniText ini(oldText);
    if (ini.text() != oldText)
        broken("reading the text changed it");
    // Reading must not crash whatever the bytes; the values read are any.
    (void)readSettings(ini);

    writeSettings(ini, saved);
    const std::string newText = ini.text();
    checkOtherLinesKept(oldText, newText);

    if (!(readSettings(IniText(newText)) == saved))
        broken("reading the saved text back gives other values");

    // A second save of the same values finds every key in place and changes
    // no byte.
    IniText again(newText);
    writeSettings(again, saved);
    if (again.text() != newText)
        broken("saving the same values twice changed the text");
    return 0;
}
