#pragma once
// Closes an open FLTK menu, as Escape would, when the program loses the
// pointer grab or the keyboard focus the menu holds. FLTK's menu sees only
// clicks on the program's own windows: where a click elsewhere is not taken
// by the program's grab, as under XWayland, whose grab cannot see a click on
// a Wayland surface, the menu would stay open with the keyboard gone. The
// compositor's window manager then takes the focus from the program; the
// menu closes with it, as GTK's and Qt's menus do.

#include <FL/Fl_Menu_Item.H>

// Fl_Menu_Item::popup at (x, y), closed as Escape closes it when the grab or
// the focus is lost meanwhile; gives the item chosen, or nothing.
const Fl_Menu_Item* popupClosingOnGrabLoss(const Fl_Menu_Item& menu, int x, int y);
