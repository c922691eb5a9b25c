#include "gui/ContextMenu.h"

#include "gui/ExitSignals.h"
#include "gui/GrabLoss.h"

namespace {

int fltkFlags(unsigned flags)
{
    int fltk = 0;
    if (flags & menuFlag::toggle)
        fltk |= FL_MENU_TOGGLE;
    if (flags & menuFlag::radio)
        fltk |= FL_MENU_RADIO;
    if (flags & menuFlag::submenu)
        fltk |= FL_SUBMENU;
    if (flags & menuFlag::divider)
        fltk |= FL_MENU_DIVIDER;
    return fltk;
}

} // namespace

ContextMenu::ContextMenu(std::function<void(MenuCommand)> run)
    : m_run(std::move(run))
{
    // FLTK's table is the menu's table with a null item after each
    // submenu's last item and after the last item of all; those at the end
    // are the items left null.
    std::size_t place = 0;
    for (std::size_t i = 0; i < menuTable.size(); ++i) {
        const MenuItem& item = menuTable[i];
        const bool inSubmenu = item.flags & menuFlag::inSubmenu;
        if (!inSubmenu && i > 0 && (menuTable[i - 1].flags & menuFlag::inSubmenu))
            m_items[place++] = {};
        m_bindings[i] = {this, item.command.value_or(MenuCommand{})};
        if (item.command)
            m_items[place] = {item.label, 0, onItem, &m_bindings[i], fltkFlags(item.flags), 0, 0, 0, 0};
        else
            m_items[place] = {item.label, 0, nullptr, nullptr, fltkFlags(item.flags), 0, 0, 0, 0};
        ++place;
    }
}

[[gnu::hot]] void ContextMenu::setChecks(const MenuChecks& checks)
{
    if (m_checks == checks)
        return;
    m_checks = checks;
    for (Fl_Menu_Item& item : m_items) {
        if (!(item.flags & (FL_MENU_TOGGLE | FL_MENU_RADIO)) || !item.user_data())
            continue;
        const auto* bound = static_cast<const Binding*>(item.user_data());
        menuItemChecked(bound->command, checks) ? item.set() : item.clear();
    }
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
