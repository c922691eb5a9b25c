/*
 * Fakes user input by writing FLTK's static event fields and then delivering the event at once, so
 * the window has reacted when the call returns. Keys go straight to the window's own handle(),
 * while mouse events pass through Fl::handle(). The fields are shared by the whole process and
 * keep their last values, so each helper sets those it relies on before it delivers.
 */
#include "tests/gui/Events.h"

#include <FL/Fl.H>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace events {
namespace {

// FLTK keeps a pointer to the event text, so it must outlive the call.
std::array<char, 8> g_text{};

void setText(std::string_view text)
{
    // Clearing the whole buffer ends a shorter text with a zero where a longer one stood before.
    g_text.fill('\0');
    text.copy(g_text.data(), g_text.size() - 1);
    Fl::e_text = g_text.data();
    Fl::e_length = static_cast<int>(text.size());
}

int buttonState(int button)
{
    switch (button) {
    case 1:
        return FL_BUTTON1;
    case 2:
        return FL_BUTTON2;
    default:
        return FL_BUTTON3;
    }
}

void mouse(Fl_Window& window, int event, int button, int state, int x, int y, int rootX, int rootY)
{
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = rootX;
    Fl::e_y_root = rootY;
    Fl::e_keysym = FL_Button + button;
    Fl::e_state = state;
    // No click count is carried over, so two quick presses don't arrive as a double click.
    Fl::e_clicks = 0;
    Fl::e_is_click = 0;
    Fl::handle(event, &window);
}

void mouse(Fl_Window& window, int event, int button, int state, int x, int y)
{
    // A window at (300, 200) pressed at (5, 6) reports (305, 206) on the screen.
    mouse(window, event, button, state, x, y, window.x() + x, window.y() + y);
}

Fl_Menu_Item* find(Fl_Menu_Item* menu, std::string_view caption)
{
    for (Fl_Menu_Item* item = menu; item && item->text; item = item->next()) {
        if (caption == item->text)
            return item;
        // next() steps over a submenu's items, so they are searched here, from the item after its
        // title to the empty item that ends it. A FL_SUBMENU_POINTER item keeps its children in
        // another array, so item + 1 isn't one of them.
        if (item->submenu() && !(item->flags & FL_SUBMENU_POINTER)) {
            if (Fl_Menu_Item* inner = find(item + 1, caption))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

void keyDown(Fl_Window& window, int key, std::string_view text)
{
    Fl::e_keysym = key;
    Fl::e_state = 0;
    setText(text);
    window.handle(FL_KEYDOWN);
}

void keyDown(Fl_Window& window, const KeyInput& press)
{
    Fl::e_keysym = press.code;
    Fl::e_state = (press.shift ? FL_SHIFT : 0) | (press.control ? FL_CTRL : 0) | (press.alt ? FL_ALT : 0)
        | (press.super ? FL_META : 0);
    setText(press.text);
    window.handle(FL_KEYDOWN);
    Fl::e_state = 0;
}

void type(Fl_Window& window, std::string_view keys)
{
    for (const char c : keys) {
        if (c == deleteChar) {
            deleteKey(window);
            continue;
        }
        // The cast keeps characters above 127 from becoming negative key codes.
        const int key = c == '\r' ? FL_Enter : static_cast<unsigned char>(c);
        keyDown(window, key, std::string_view(&c, 1));
    }
}

void deleteKey(Fl_Window& window)
{
    keyDown(window, FL_Delete, std::string_view(&deleteChar, 1));
}

void press(Fl_Window& window, int button, int x, int y)
{
    mouse(window, FL_PUSH, button, buttonState(button), x, y);
}

void drag(Fl_Window& window, int button, int x, int y)
{
    mouse(window, FL_DRAG, button, buttonState(button), x, y);
}

void release(Fl_Window& window, int button, int x, int y)
{
    // The state is 0 because the button is no longer held.
    mouse(window, FL_RELEASE, button, 0, x, y);
}

void dragQueued(Fl_Window& window, int button, int x, int y, int rootX, int rootY)
{
    mouse(window, FL_DRAG, button, buttonState(button), x, y, rootX, rootY);
}

void hover(Fl_Window& window, int x, int y)
{
    mouse(window, FL_MOVE, 0, 0, x, y);
}

Fl_Menu_Item& menuItem(Fl_Menu_Item* menu, std::string_view caption)
{
    Fl_Menu_Item* item = find(menu, caption);
    if (!item) {
        ADD_FAILURE() << "the menu has no item \"" << caption << "\"";
        // Static, so the reference stays valid; its null callback makes choose() fail its
        // assertion instead of calling it.
        static Fl_Menu_Item none{};
        return none;
    }
    return *item;
}

void choose(Fl_Widget& owner, Fl_Menu_Item& item)
{
    ASSERT_NE(item.callback(), nullptr) << "item \"" << (item.text ? item.text : "") << "\" has no handler";
    item.do_callback(&owner, item.user_data());
}

} // namespace events
