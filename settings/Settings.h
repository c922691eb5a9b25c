#pragma once
// The seven values the settings file carries from one run to the next, and
// the zoom when one was chosen, and reading and saving them in section
// "Calc". The values are taken as read, with no range test; what a window
// makes of an odd width is its own affair.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "errors/Failure.h"
#include "settings/IniText.h"

struct Settings {
    std::int32_t left = 200;
    std::int32_t top = 200;
    std::int32_t width = 9;
    std::int32_t height = 12;
    std::int32_t calDisp = 0;
    std::int32_t calLeft = 250;
    std::int32_t calTop = 250;
    // Zoom: only in a file that has the key, and saved only when set, so a
    // file that never had it is saved as the seven keys alone.
    std::optional<std::int32_t> zoom = std::nullopt;

    bool operator==(const Settings&) const = default;
};

inline constexpr std::string_view settingsSection = "Calc";

// Each key by the reading rule; a missing or unreadable key keeps its
// default. Zoom is there when the file has the key, with 0 for a value that
// is not a number.
Settings readSettings(const IniText& ini);

// Writes the seven keys in the order Left, Top, Width, Height, CalDisp,
// CalLeft, CalTop, and Zoom when it is set, each replacing its value or
// added, all else kept.
void writeSettings(IniText& ini, const Settings& settings);

// The values in the file at path: defaults when there is no file. A file
// that cannot be read gives the defaults and a failure naming it.
Outcome loadSettingsFile(const std::string& path, Settings& settings);

// Saves the values into the file at path, read afresh so that lines edited
// by hand since the start stay as they are now, its folder created if need
// be. The file is replaced whole or not at all.
Outcome saveSettingsFile(const std::string& path, const Settings& settings);
