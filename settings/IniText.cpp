#include "settings/IniText.h"

#include <string>
#include <tuple>
#include <utility>

#include "settings/ProfileInteger.h"

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The first and one-past-last non-blank positions of line[begin, end).
std::pair<std::size_t, std::size_t> trimmed(std::string_view line, std::size_t begin,
                                            std::size_t end)
{
    while (begin < end && isBlank(line[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(line[end - 1])) {
        --end;
    }
    return {begin, end};
}

enum class LineKind { blank, comment, section, key, other };

// What one line is. Offsets are within the line.
struct LineParts {
    LineKind kind = LineKind::blank;
    std::string_view name;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
    bool hasEquals = false;
};

LineParts parseLine(std::string_view line)
{
    LineParts parts;
    const auto [first, last] = trimmed(line, 0, line.size());
    if (first == last) {
        return parts;
    }
    if (line[first] == ';' || line[first] == '#') {
        parts.kind = LineKind::comment;
        return parts;
    }
    if (line[first] == '[') {
        // Whatever follows the closing bracket does not count: "[Calc] ; x"
        // is the section Calc. A "[" without one is a line of no meaning.
        const std::size_t close = line.find(']', first + 1);
        if (close == std::string_view::npos) {
            parts.kind = LineKind::other;
            return parts;
        }
        const auto [nameBegin, nameEnd] = trimmed(line, first + 1, close);
        parts.kind = LineKind::section;
        parts.name = line.substr(nameBegin, nameEnd - nameBegin);
        return parts;
    }
    // A line without "=" is a key without a value: it reads as empty and a
    // write gives it one.
    parts.kind = LineKind::key;
    const std::size_t equals = line.find('=', first);
    parts.hasEquals = equals != std::string_view::npos;
    const std::size_t nameLast = parts.hasEquals ? equals : last;
    const auto [nameBegin, nameEnd] = trimmed(line, first, nameLast);
    parts.name = line.substr(nameBegin, nameEnd - nameBegin);
    if (parts.hasEquals) {
        std::tie(parts.valueBegin, parts.valueEnd) = trimmed(line, equals + 1, line.size());
    } else {
        parts.valueBegin = parts.valueEnd = line.size();
    }
    return parts;
}

// Windows reads a value wholly inside one pair of quotes without them, so
// Left="100" is 100.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniText::IniText(std::string_view text)
    : m_text(text)
{
    std::size_t lfCount = 0;
    std::size_t crLfCount = 0;
    for (std::size_t pos = m_text.find('\n'); pos != std::string::npos;
         pos = m_text.find('\n', pos + 1)) {
        if (pos > 0 && m_text[pos - 1] == '\r') {
            ++crLfCount;
        } else {
            ++lfCount;
        }
    }
    if (crLfCount > lfCount) {
        m_newLine = "\r\n";
    }
}

IniText::LineSpan IniText::lineAt(std::size_t begin) const
{
    LineSpan line;
    line.begin = begin;
    const std::size_t newline = m_text.find('\n', begin);
    if (newline == std::string::npos) {
        line.contentEnd = line.next = m_text.size();
        return line;
    }
    line.next = newline + 1;
    line.contentEnd = newline > begin && m_text[newline - 1] == '\r' ? newline - 1 : newline;
    return line;
}

std::string_view IniText::content(const LineSpan& line) const
{
    std::string_view bytes =
        std::string_view(m_text).substr(line.begin, line.contentEnd - line.begin);
    // Editors that save UTF-8 put a byte order mark before the first
    // section's "[".
    if (line.begin == 0 && bytes.starts_with(byteOrderMark)) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    return bytes;
}

std::optional<IniText::SectionPlace> IniText::findSection(std::string_view section) const
{
    std::optional<SectionPlace> place;
    for (std::size_t pos = 0; pos < m_text.size();) {
        const LineSpan line = lineAt(pos);
        const LineParts parts = parseLine(content(line));
        if (!place) {
            if (parts.kind == LineKind::section && sameName(parts.name, section)) {
                place = SectionPlace{line.next, line.contentEnd, line.next, m_text.size()};
            }
        } else if (parts.kind == LineKind::section) {
            place->bodyEnd = line.begin;
            return place;
        } else if (parts.kind != LineKind::blank) {
            place->lastContentEnd = line.contentEnd;
            place->lastNext = line.next;
        }
        pos = line.next;
    }
    return place;
}

std::optional<IniText::KeyPlace> IniText::findKey(const SectionPlace& place,
                                                  std::string_view key) const
{
    for (std::size_t pos = place.bodyBegin; pos < place.bodyEnd;) {
        const LineSpan line = lineAt(pos);
        const std::string_view bytes = content(line);
        const LineParts parts = parseLine(bytes);
        if (parts.kind == LineKind::key && sameName(parts.name, key)) {
            const std::size_t start = static_cast<std::size_t>(bytes.data() - m_text.data());
            return KeyPlace{line, start + parts.valueBegin, start + parts.valueEnd,
                            parts.hasEquals};
        }
        pos = line.next;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::readString(std::string_view section,
                                               std::string_view key) const
{
    const auto place = findSection(section);
    if (!place) {
        return std::nullopt;
    }
    const auto found = findKey(*place, key);
    if (!found) {
        return std::nullopt;
    }
    const std::string_view value = std::string_view(m_text).substr(
        found->valueBegin, found->valueEnd - found->valueBegin);
    return std::string(unquoted(value).substr(0, profileValueLimit));
}

std::int32_t IniText::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const
{
    const auto value = readString(section, key);
    return value ? readProfileInteger(*value).value_or(fallback) : fallback;
}

void IniText::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    const auto place = findSection(section);
    if (!place) {
        std::string addition;
        // A last line without a newline gets one, or the new header would
        // run on from it.
        if (!m_text.empty() && m_text.back() != '\n' && m_text != byteOrderMark) {
            addition += m_newLine;
        }
        addition.append("[").append(section).append("]").append(m_newLine);
        addition.append(key).append("=").append(value).append(m_newLine);
        m_text += addition;
        return;
    }
    if (const auto found = findKey(*place, key)) {
        std::string replacement = found->hasEquals ? std::string() : std::string("=");
        replacement.append(value);
        m_text.replace(found->valueBegin, found->valueEnd - found->valueBegin, replacement);
        return;
    }
    std::string addition;
    const bool unterminated = place->lastContentEnd == place->lastNext;
    if (unterminated) {
        addition += m_newLine;
    }
    addition.append(key).append("=").append(value).append(m_newLine);
    m_text.insert(place->lastNext, addition);
}

void IniText::writeInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}
