#!/usr/bin/env bash
# The context menu closes, as Escape closes it, when another program takes
# the keyboard focus from it (as a Wayland compositor's window manager does
# when a click lands outside the X11 windows) or when its grab ends because
# the strip is unmapped (iconified by another client); nothing is chosen, and
# the strip works as before afterwards.
. "$(dirname "$0")/lib.sh"
e2e_begin menu_lost_focus

other_active() { [ -n "$(xdrive_active)" ]; }

xlogo -geometry 200x200+700+500 >/dev/null 2>&1 &
other=$!
trap 'kill "$other" 2>/dev/null; xdrive_cleanup' EXIT
xdrive_wait_for 5 other_active || e2e_abort "xlogo's window did not become active"
logo=$(xdrive_active)

e2e_start_app $'[Calc]\nHeight=24\n'

# Opens the menu on the strip with the pointer on its first item, "show
# calc", so that anything but a close without a choice would hide the row.
open_menu_on_first_item() {
    xdrive_open_menu 230 206 || e2e_abort "no menu opened on the right click"
    read -r px py <<<"$(xdrive_menu_row_point "$XDRIVE_MENU" "$(xdrive_row_of "show calc" "${XDRIVE_MENU_ITEMS[@]}")" ${#XDRIVE_MENU_ITEMS[@]})"
    xdrive_move_pointer "$px" "$py"
    sleep 0.2
}

# Checks that the menu closed.
check_closed() {
    local label=$1
    if xdrive_wait_for 3 xdrive_menus_closed; then
        e2e_ok "$label closes the menu"
    else
        e2e_fail "$label left the menu open"
        xdrive_close_menus
    fi
}

open_menu_on_first_item
xdotool windowfocus "$logo"
check_closed "another program's taking the keyboard focus"
e2e_check_main "" 9 2 "the focus taken chooses nothing"

open_menu_on_first_item
xdotool windowminimize "$XDRIVE_MAIN"
check_closed "the grab's end as the strip is iconified"
xdrive_focus "$XDRIVE_MAIN"
xdrive_wait_for 3 xdrive_is_viewable "$XDRIVE_MAIN" || e2e_abort "the strip did not come back after being iconified"
e2e_check_main "" 9 2 "the grab's end chooses nothing"

# Afterwards the menu and the keys work as before.
xdrive_click_in "$XDRIVE_MAIN" 30 6
xdrive_type "7-9="
e2e_check_main "7-9=" 9 2 "keys typed after the menus closed"
e2e_choose 230 206 "show calc"
e2e_check_main "7-9=" 9 1 "\"show calc\" chosen after the menus closed"

e2e_end
