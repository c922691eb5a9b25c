#pragma once
// The strip's menu, built from the menu's table (desk/MenuTable.h): "show
// calc" and "show calendar" with their check marks, the "calc width"
// submenu, then "save settings", "about..." and "exit", and after a divider
// "start with the desktop", checked while it is on, and the "zoom" submenu,
// 1x to 4x with the current one checked. It opens at the pointer and hands
// the chosen item's command to its owner; it decides nothing of what a
// command does.

#include <FL/Fl_Menu_Item.H>

#include <array>
#include <functional>
#include <optional>

#include "desk/MenuTable.h"
#include "desk/Vocabulary.h"

class ContextMenu {
public:
    explicit ContextMenu(std::function<void(MenuCommand)> run);
    ContextMenu(const ContextMenu&) = delete;
    ContextMenu& operator=(const ContextMenu&) = delete;

    // The check marks as the desk has them.
    void setChecks(const MenuChecks& checks);
    // Opens the menu with its corner at (x, y) of the window the event came
    // to, and runs the command chosen, if any.
    void popup(int x, int y);

    // The items as FLTK takes them, for the tests.
    Fl_Menu_Item* items() { return m_items.data(); }

private:
    // What an item's callback needs: the menu and the item's command.
    struct Binding {
        ContextMenu* menu;
        MenuCommand command;
    };

    static void onItem(Fl_Widget*, void* binding);

    std::function<void(MenuCommand)> m_run;
    // One for each item of the table, a submenu's title included.
    std::array<Binding, menuTable.size()> m_bindings{};
    // The table's items, a null item after each submenu's last and one
    // after the last of all.
    std::array<Fl_Menu_Item, menuTable.size() + menuSubmenuCount() + 1> m_items{};
    // The marks as last set: most calls, one a second from the clock's
    // tick, change none of them and leave the items untouched.
    std::optional<MenuChecks> m_checks;
};
