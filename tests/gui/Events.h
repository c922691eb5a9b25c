#pragma once
// Hands FLTK events to the windows the way the event loop does, without the
// X server in between: key-downs with their text, mouse presses, drags and
// releases, and the items of the main window's menu. It checks nothing.

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <string_view>

#include "engine/KeyInput.h"

namespace events {

// One key going down: the key code and the text it types (empty for a key
// such as Shift), sent to the window's own handler as FLTK does for the
// window that has the keyboard.
void keyDown(Fl_Window& window, int key, std::string_view text);
// A key going down as the desk's key path describes it, the modifiers held
// as FLTK's event state: the cases the desk's tests give to the desk, given
// to a window.
void keyDown(Fl_Window& window, const KeyInput& press);

// The character the Delete key types on X; in a key string it stands for
// the Delete key.
inline constexpr char deleteChar = '\x7f';

// Each character as the key that types it; '\r' is the Enter key and
// deleteChar the Delete key.
void type(Fl_Window& window, std::string_view keys);

// The Delete key: key code FL_Delete, typing the DEL character as X does.
void deleteKey(Fl_Window& window);

// Mouse events through FLTK's dispatch, at (x, y) in the window's client
// coordinates, with button 1 (left), 2 (middle) or 3 (right).
void press(Fl_Window& window, int button, int x, int y);
void drag(Fl_Window& window, int button, int x, int y);
void release(Fl_Window& window, int button, int x, int y);
// A drag event as X gives it when motion was queued while the window moved:
// (x, y) measured from where the window was, (rootX, rootY) on the screen.
void dragQueued(Fl_Window& window, int button, int x, int y, int rootX, int rootY);
// The pointer moving with no button held.
void hover(Fl_Window& window, int x, int y);

// The menu item with that caption, in the menu or its submenus; the test
// fails when there is none.
Fl_Menu_Item& menuItem(Fl_Menu_Item* menu, std::string_view caption);
// Runs the item's callback as the popup menu does when it is chosen.
void choose(Fl_Widget& owner, Fl_Menu_Item& item);

} // namespace events
