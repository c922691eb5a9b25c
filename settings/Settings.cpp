#include "settings/Settings.h"

#include <array>
#include <string_view>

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

} // namespace

Settings readSettings(const IniText& ini)
{
    const Settings defaults;
    Settings settings;
    for (const SettingsKey& key : settingsKeys) {
        settings.*key.member = ini.readInteger(settingsSection, key.name, defaults.*key.member);
    }
    return settings;
}

void writeSettings(IniText& ini, const Settings& settings)
{
    for (const SettingsKey& key : settingsKeys) {
        ini.writeInteger(settingsSection, key.name, settings.*key.member);
    }
}

Outcome loadSettingsFile(const std::string& path, Settings& settings)
{
    std::string text;
    const Outcome outcome = readSettingsFile(path, text);
    settings = readSettings(IniText(text));
    return outcome;
}

Outcome saveSettingsFile(const std::string& path, const Settings& settings)
{
    std::string text;
    // Saving over a file that could not be read would lose its other lines.
    if (Outcome outcome = readSettingsFile(path, text)) {
        return outcome;
    }
    if (Outcome outcome = createFolders(folderOf(path))) {
        return outcome;
    }
    IniText ini(text);
    writeSettings(ini, settings);
    return replaceFileAtomically(path, ini.text());
}
