#pragma once
// The text of an INI file that people edit by hand, read and edited with the
// semantics of the system's profile functions: it finds and replaces values
// and adds keys and sections while every other byte stays as it was. It works
// on text alone; reading and writing the file is SettingsFile's job.
//
// The rules, as users of such files expect them:
// - "[Name]" on a line of its own starts a section; a key is "Name=value".
// - Section and key names match without regard to ASCII case, and blanks
//   around names and values do not count ("  left = 5 " is Left, "5").
// - A value wholly inside one pair of quotes is read without them.
// - The first of duplicate sections, and of duplicate keys in it, is the one
//   read and the one written; keys before the first section belong to none.
// - Lines starting with ";" or "#" are comments.
// - LF, CRLF and CR line endings, a missing newline at the end and a UTF-8
//   byte order mark are kept; new lines take the file's most common ending.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IniText {
public:
    IniText() = default;
    explicit IniText(std::string_view text);

    // The value's text, cut to profileValueLimit characters, or nothing when
    // the section or the key is missing.
    std::optional<std::string> readString(std::string_view section, std::string_view key) const;
    // The value read by the settings file's reading rule, or fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;

    // The section, key and value are single lines of text, the section
    // without "]" and the key without "=".
    // Replaces the value of the key, keeping the key's spelling and the rest
    // of its line; or adds "key=value" after the section's last non-blank
    // line; or adds the section, with the key, at the end of the text.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);

    const std::string& text() const { return m_text; }

private:
    // One line of the text: where its bytes begin, where its line ending
    // begins and where the next line begins.
    struct LineSpan {
        std::size_t begin = 0;
        std::size_t contentEnd = 0;
        std::size_t next = 0;
        // The first byte that is not blank (contentEnd on a blank line).
        std::size_t first = 0;
    };

    // The first section of that name: the line just after its header and
    // the end of its last non-blank line (the header's, when it has none).
    struct SectionPlace {
        std::size_t bodyBegin = 0;
        std::size_t lastContentEnd = 0;
        std::size_t lastNext = 0;
        // Where the next section's header begins, or the end of the text.
        std::size_t bodyEnd = 0;
    };

    // A key line: the line, and where its value lies in the text.
    struct KeyPlace {
        LineSpan line;
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
        bool hasEquals = false;
    };

    LineSpan lineAt(std::size_t begin) const;
    // The first line from pos on, before end, that holds more than blanks
    // (or a line starting at end when there is none).
    LineSpan nextContentLine(std::size_t pos, std::size_t end) const;
    std::string_view content(const LineSpan& line) const;
    std::optional<SectionPlace> findSection(std::string_view section) const;
    std::optional<SectionPlace> scanSection(std::string_view section) const;
    std::optional<KeyPlace> findKey(const SectionPlace& place, std::string_view key) const;

    // Every operation walks the text once and changes it with at most one
    // insertion or replacement, so a few writes to a large file stay linear.
    std::string m_text;
    // The last section looked for and where it is; every write keeps it up
    // to date or drops it.
    struct SectionCache {
        std::string section;
        std::optional<SectionPlace> place;
    };
    mutable std::optional<SectionCache> m_cache;
    // The line ending for new lines: the more common one in the text.
    std::string_view m_newLine = "\n";
};
