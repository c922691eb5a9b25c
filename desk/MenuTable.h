#pragma once
// The strip's menu as one table: each item's label, the command it gives
// and its flags, top to bottom, a submenu's items right after its title.
// The menu window is built from it, scripts/xdrive.sh reads the labels from
// it to choose items as a person would, and the tests read it too, so an
// item is added here and nowhere else. Keep one item a line, as
// {"label", command, flags}: the script reads the lines as they stand.

#include <array>
#include <optional>

#include "desk/Vocabulary.h"
#include "desk/Zoom.h"

namespace menuFlag {
// The item shows a check mark while its state is on.
constexpr unsigned toggle = 1;
// One of a group of which the one in force is checked.
constexpr unsigned radio = 2;
// The title of a submenu, whose items follow it.
constexpr unsigned submenu = 4;
// An item of the submenu above it.
constexpr unsigned inSubmenu = 8;
// A line below the item.
constexpr unsigned divider = 16;
} // namespace menuFlag

struct MenuItem {
    const char* label;
    // Nothing for a submenu's title.
    std::optional<MenuCommand> command;
    unsigned flags;
};

// clang-format off
inline constexpr std::array<MenuItem, 15> menuTable{{
    {"show calc", MenuCommand::flipCalcRow, menuFlag::toggle},
    {"show calendar", MenuCommand::flipCalendar, menuFlag::toggle},
    {"calc width", std::nullopt, menuFlag::submenu | menuFlag::divider},
    {"8", MenuCommand::width8, menuFlag::inSubmenu},
    {"10", MenuCommand::width10, menuFlag::inSubmenu},
    {"12", MenuCommand::width12, menuFlag::inSubmenu},
    {"save settings", MenuCommand::saveSettings, 0},
    {"about...", MenuCommand::about, 0},
    // What goes beyond the specified items comes below them, after a divider.
    {"exit", MenuCommand::exit, menuFlag::divider},
    {"start with the desktop", MenuCommand::flipAutostart, menuFlag::toggle},
    {"zoom", std::nullopt, menuFlag::submenu},
    {"1x", MenuCommand::zoom1, menuFlag::inSubmenu | menuFlag::radio},
    {"2x", MenuCommand::zoom2, menuFlag::inSubmenu | menuFlag::radio},
    {"3x", MenuCommand::zoom3, menuFlag::inSubmenu | menuFlag::radio},
    {"4x", MenuCommand::zoom4, menuFlag::inSubmenu | menuFlag::radio},
}};
// clang-format on

constexpr std::size_t menuSubmenuCount()
{
    std::size_t count = 0;
    for (const MenuItem& item : menuTable)
        count += (item.flags & menuFlag::submenu) ? 1 : 0;
    return count;
}

// Whether the item giving command shows its mark, as the desk's marks say.
constexpr bool menuItemChecked(MenuCommand command, const MenuChecks& checks)
{
    switch (command) {
    case MenuCommand::flipCalcRow:
        return checks.calcRow;
    case MenuCommand::flipCalendar:
        return checks.calendar;
    case MenuCommand::flipAutostart:
        return checks.autostart;
    case MenuCommand::zoom1:
    case MenuCommand::zoom2:
    case MenuCommand::zoom3:
    case MenuCommand::zoom4:
        return static_cast<int>(command) - static_cast<int>(MenuCommand::zoom1) + zoom::smallest == checks.zoom;
    default:
        return false;
    }
}
