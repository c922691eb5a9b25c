#include "settings/Settings.h"

#include <array>
#include <string_view>

#include "files/AtomicFile.h"
#include "settings/SettingsEncoding.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsPath.h"

namespace {

struct SettingsKey {
    std::string_view name;
    std::int32_t Settings::*member;
};

// In the order they are saved: a new file lists them like this.
constexpr std::array<SettingsKey, 7> settingsKeys{{
    {"Left", &Settings::left},
    {"Top", &Settings::top},
    {"Width", &Settings::width},
    {"Height", &Settings::height},
    {"CalDisp", &Settings::calDisp},
    {"CalLeft", &Settings::calLeft},
    {"CalTop", &Settings::calTop},
}};

constexpr std::string_view zoomKey = "Zoom";

// The file's text as UTF-8, in decoded; a failure naming the file when it
// cannot be read or is no text this program can edit.
Outcome readDecoded(const std::string& path, DecodedText& decoded)
{
    std::string bytes;
    if (Outcome outcome = readSettingsFile(path, bytes)) {
        return outcome;
    }
    std::string why;
    auto text = decodeSettingsText(bytes, why);
    if (!text) {
        return fail("Cannot read the settings file " + path + ": " + why);
    }
    decoded = std::move(*text);
    return std::nullopt;
}

} // namespace

Settings readSettings(const IniText& ini)
{
    const Settings defaults;
    Settings settings;
    for (const SettingsKey& key : settingsKeys) {
        settings.*key.member = ini.readInteger(settingsSection, key.name, defaults.*key.member);
    }
    if (ini.readString(settingsSection, zoomKey)) {
        settings.zoom = ini.readInteger(settingsSection, zoomKey, 0);
    }
    return settings;
}

void writeSettings(IniText& ini, const Settings& settings)
{
    for (const SettingsKey& key : settingsKeys) {
        ini.writeInteger(settingsSection, key.name, settings.*key.member);
    }
    if (settings.zoom) {
        ini.writeInteger(settingsSection, zoomKey, *settings.zoom);
    }
}

Outcome loadSettingsFile(const std::string& path, Settings& settings)
{
    DecodedText decoded;
    const Outcome outcome = readDecoded(path, decoded);
    settings = outcome ? Settings{} : readSettings(IniText(decoded.text));
    return outcome;
}

Outcome saveSettingsFile(const std::string& path, const Settings& settings)
{
    DecodedText decoded;
    // Saving over a file that could not be read would lose its other lines,
    // and adding 8-bit lines to UTF-16 text would leave a file no editor reads.
    if (Outcome outcome = readDecoded(path, decoded)) {
        return outcome;
    }
    if (Outcome outcome = createFolders(folderOf(path))) {
        return outcome;
    }
    IniText ini(decoded.text);
    writeSettings(ini, settings);
    const std::string bytes = encodeSettingsText(ini.text(), decoded.encoding);
    // A file near the limit grows by the keys a save adds; saved past it, the
    // next start would refuse the file, so the save is refused instead.
    if (bytes.size() > settingsFileLimit) {
        return fail("Cannot write the settings file " + path + ": it would be larger than "
                    + std::to_string(settingsFileLimit >> 20) + " MiB");
    }
    return replaceFileAtomically(path, bytes, FileKind{"settings file"});
}
