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
std::pair<std::size_t, std::size_t> trimmed(std::string_view line, std::size_t begin, std::size_t end)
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
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniText::IniText(std::string_view text)
    : m_text(text)
{
    // New lines take the most common ending; on a tie LF goes before CRLF,
    // and CRLF before the CR of old Mac files.
    std::size_t lfCount = 0;
    std::size_t crLfCount = 0;
    std::size_t crCount = 0;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++lfCount;
        } else if (m_text[i] == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n') {
            ++crLfCount;
            ++i;
        } else if (m_text[i] == '\r') {
            ++crCount;
        }
    }
    if (crLfCount > lfCount && crLfCount >= crCount) {
        m_newLine = "\r\n";
    } else if (crCount > lfCount && crCount > crLfCount) {
        m_newLine = "\r";
    }
}

IniText::LineSpan IniText::lineAt(std::size_t begin) const
{
    LineSpan line;
    line.begin = begin;
    // A line ends at LF, at CRLF, or at a CR on its own. A plain loop: the
    // library's find_first_of looks each byte up in the set one by one.
    std::size_t end = begin;
    while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r') {
        ++end;
    }
    if (end == m_text.size()) {
        line.contentEnd = line.next = m_text.size();
        return line;
    }
    line.contentEnd = end;
    const bool crLf = m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n';
    line.next = end + (crLf ? 2 : 1);
    return line;
}

IniText::LineSpan IniText::nextContentLine(std::size_t pos, std::size_t end) const
{
    // Blank lines are stepped over a byte at a time, without parsing: a file
    // of a million blank lines is walked quickly.
    std::size_t begin = pos;
    for (std::size_t i = pos; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\n' || c == '\r') {
            begin = i + 1;
        } else if (!isBlank(c)) {
            LineSpan line = lineAt(begin);
            line.first = i;
            return line;
        }
    }
    return LineSpan{end, end, end, end};
}

std::string_view IniText::content(const LineSpan& line) const
{
    std::string_view bytes = std::string_view(m_text).substr(line.begin, line.contentEnd - line.begin);
    // Editors that save UTF-8 put a byte order mark before the first
    // section's "[".
    if (line.begin == 0 && bytes.starts_with(byteOrderMark)) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    return bytes;
}

std::optional<IniText::SectionPlace> IniText::findSection(std::string_view section) const
{
    // The seven reads of a start, and each write of a save, look for the
    // same section: it is walked to only once.
    if (m_cache && sameName(m_cache->section, section)) {
        return m_cache->place;
    }
    const auto place = scanSection(section);
    m_cache = SectionCache{std::string(section), place};
    return place;
}

std::optional<IniText::SectionPlace> IniText::scanSection(std::string_view section) const
{
    std::optional<SectionPlace> place;
    for (std::size_t pos = 0; pos < m_text.size();) {
        const LineSpan line = nextContentLine(pos, m_text.size());
        if (line.begin >= m_text.size()) {
            break;
        }
        // Only a line starting with "[" (or the first line, which may start
        // with a byte order mark) can be a header; any other is content.
        const bool mayBeHeader = m_text[line.first] == '[' || line.begin == 0;
        const LineKind kind = mayBeHeader ? parseLine(content(line)).kind : LineKind::other;
        if (!place) {
            if (kind == LineKind::section && sameName(parseLine(content(line)).name, section)) {
                place = SectionPlace{line.next, line.contentEnd, line.next, m_text.size()};
            }
        } else if (kind == LineKind::section) {
            place->bodyEnd = line.begin;
            return place;
        } else if (kind != LineKind::blank) {
            place->lastContentEnd = line.contentEnd;
            place->lastNext = line.next;
        }
        pos = line.next;
    }
    return place;
}

std::optional<IniText::KeyPlace> IniText::findKey(const SectionPlace& place, std::string_view key) const
{
    for (std::size_t pos = place.bodyBegin; pos < place.bodyEnd;) {
        const LineSpan line = nextContentLine(pos, place.bodyEnd);
        if (line.begin >= place.bodyEnd) {
            break;
        }
        // A key's name starts the line, so a line whose first character
        // differs is not parsed at all.
        if (key.empty() || lowerAscii(m_text[line.first]) == lowerAscii(key.front())) {
            const std::string_view bytes = content(line);
            const LineParts parts = parseLine(bytes);
            if (parts.kind == LineKind::key && sameName(parts.name, key)) {
                const std::size_t start = static_cast<std::size_t>(bytes.data() - m_text.data());
                return KeyPlace{line, start + parts.valueBegin, start + parts.valueEnd, parts.hasEquals};
            }
        }
        pos = line.next;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::readString(std::string_view section, std::string_view key) const
{
    const auto place = findSection(section);
    if (!place) {
        return std::nullopt;
    }
    const auto found = findKey(*place, key);
    if (!found) {
        return std::nullopt;
    }
    const std::string_view value =
        std::string_view(m_text).substr(found->valueBegin, found->valueEnd - found->valueBegin);
    return std::string(unquoted(value).substr(0, profileValueLimit));
}

std::int32_t IniText::readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    const auto value = readString(section, key);
    return value ? readProfileInteger(*value).value_or(fallback) : fallback;
}

void IniText::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    auto place = findSection(section);
    if (!place) {
        m_cache.reset();
        std::string addition;
        // A last line without a newline gets one, or the new header would
        // run on from it.
        if (!m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r' && m_text != byteOrderMark) {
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
        // Everything from the value's end on has moved by the difference.
        const std::size_t shift = replacement.size() - (found->valueEnd - found->valueBegin);
        place->bodyEnd += shift;
        place->lastContentEnd += place->lastContentEnd >= found->valueEnd ? shift : 0;
        place->lastNext += shift;
        m_cache->place = place;
        return;
    }
    std::string addition;
    const bool unterminated = place->lastContentEnd == place->lastNext;
    if (unterminated) {
        addition += m_newLine;
    }
    addition.append(key).append("=").append(value).append(m_newLine);
    // A CR put just before an LF would make one CRLF of the two, and the
    // blank line that follows would be lost.
    std::size_t ending = m_newLine.size();
    if (m_newLine == "\r" && place->lastNext < m_text.size() && m_text[place->lastNext] == '\n') {
        addition += '\n';
        ending = 2;
    }
    m_text.insert(place->lastNext, addition);
    // The new line is the section's last content line now.
    place->lastNext += addition.size();
    place->lastContentEnd = place->lastNext - ending;
    place->bodyEnd += addition.size();
    m_cache->place = place;
}

void IniText::writeInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}
