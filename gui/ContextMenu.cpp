#include "gui/ContextMenu.h"

#include "desk/Zoom.h"
#include "gui/ExitSignals.h"
#include "gui/GrabLoss.h"

namespace {

// Places of the items in the table; the width items sit in the submenu,
// which a null item ends.
enum ItemPlace : std::size_t {
    showCalc,
    showCalendar,
    calcWidth,
    width8,
    width10,
    width12,
    endOfWidths,
    saveSettings,
    about,
    exitItem,
    autostart,
    zoomMenu,
    zoom1,
    zoom2,
    zoom3,
    zoom4,
    endOfZooms
};

} // namespace

ContextMenu::ContextMenu(std::function<void(MenuCommand)> run)
    : m_run(std::move(run))
    , m_bindings{{{this, MenuCommand::flipCalcRow},
                  {this, MenuCommand::flipCalendar},
                  {this, MenuCommand::width8},
                  {this, MenuCommand::width10},
                  {this, MenuCommand::width12},
                  {this, MenuCommand::saveSettings},
                  {this, MenuCommand::about},
                  {this, MenuCommand::exit},
                  {this, MenuCommand::flipAutostart},
                  {this, MenuCommand::zoom1},
                  {this, MenuCommand::zoom2},
                  {this, MenuCommand::zoom3},
                  {this, MenuCommand::zoom4}}}
{
    const auto item = [this](const char* label, std::size_t binding, int flags) {
        return Fl_Menu_Item{label, 0, onItem, &m_bindings[binding], flags, 0, 0, 0, 0};
    };
    m_items[showCalc] = item("show calc", 0, FL_MENU_TOGGLE);
    m_items[showCalendar] = item("show calendar", 1, FL_MENU_TOGGLE);
    m_items[calcWidth] = {"calc width", 0, nullptr, nullptr, FL_SUBMENU | FL_MENU_DIVIDER, 0, 0, 0, 0};
    m_items[width8] = item("8", 2, 0);
    m_items[width10] = item("10", 3, 0);
    m_items[width12] = item("12", 4, 0);
    m_items[saveSettings] = item("save settings", 5, 0);
    m_items[about] = item("about...", 6, 0);
    // What goes beyond the specified items comes below them, after a divider.
    m_items[exitItem] = item("exit", 7, FL_MENU_DIVIDER);
    m_items[autostart] = item("start with the desktop", 8, FL_MENU_TOGGLE);
    m_items[zoomMenu] = {"zoom", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0};
    m_items[zoom1] = item("1x", 9, FL_MENU_RADIO);
    m_items[zoom2] = item("2x", 10, FL_MENU_RADIO);
    m_items[zoom3] = item("3x", 11, FL_MENU_RADIO);
    m_items[zoom4] = item("4x", 12, FL_MENU_RADIO);
}

[[gnu::hot]] void ContextMenu::setChecks(const MenuChecks& checks)
{
    if (m_checks == checks)
        return;
    m_checks = checks;
    const auto check = [this](std::size_t place, bool on) { on ? m_items[place].set() : m_items[place].clear(); };
    check(showCalc, checks.calcRow);
    check(showCalendar, checks.calendar);
    check(autostart, checks.autostart);
    for (std::size_t place = zoom1; place <= zoom4; ++place)
        check(place, static_cast<int>(place - zoom1) + zoom::smallest == checks.zoom);
}

void ContextMenu::popup(int x, int y)
{
    const Fl_Menu_Item* chosen = popupClosingOnGrabLoss(m_items[0], x, y);
    // A signal to end closes the menu, and nothing in it counts as chosen.
    if (chosen && chosen->callback() && !ExitSignals::ending())
        chosen->do_callback(nullptr, chosen->user_data());
}

void ContextMenu::onItem(Fl_Widget*, void* binding)
{
    const auto* bound = static_cast<Binding*>(binding);
    bound->menu->m_run(bound->command);
}
