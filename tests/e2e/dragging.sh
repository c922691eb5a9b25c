#!/usr/bin/env bash
# Dragging both windows with real mouse input: each moves by exactly the
# mouse's travel, with the left button and with the right; the right release
# on the main window then opens the context menu at the pointer.
. "$(dirname "$0")/lib.sh"
e2e_begin dragging

e2e_start_app
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "start-up without settings"

xdrive_drag 1 230 206 57 33
e2e_check_geometry "$XDRIVE_MAIN" "257 233 54 12" "a left-button drag by 57,33"
xdrive_menus_closed && e2e_ok "a left-button drag opens no menu" || e2e_fail "a left-button drag opened a menu"

before=$(xdrive_popups_now)
xdrive_drag 3 287 239 -41 22
e2e_check_geometry "$XDRIVE_MAIN" "216 255 54 12" "a right-button drag by -41,22"
if menu=$(xdrive_new_popup "$before"); then
    read -r mx my _ <<<"$(xdrive_geometry "$menu")"
    if [ "$mx $my" = "246 261" ]; then
        e2e_ok "the right release opens the menu at the pointer"
    else
        e2e_fail "the menu opened at $mx,$my, not at the pointer 246,261"
    fi
    xdrive_key Escape
    xdrive_wait_for 3 xdrive_menus_closed || e2e_fail "Escape did not close the menu"
else
    e2e_fail "the right release after the drag opened no menu"
fi

# Moving over the window with no button held leaves it where it is.
xdrive_move_pointer 230 260
sleep 0.1
xdrive_move_pointer 260 262
sleep 0.3
e2e_check_geometry "$XDRIVE_MAIN" "216 255 54 12" "moving without a button"

# The calendar, shown by its button once the first tick has placed it.
sleep 1
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CALENDAR_BUTTON
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the calendar button did not show the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "250 250 120 84" "calendar at its default place"
xdrive_drag 1 300 300 120 -35
e2e_check_geometry "$cal" "370 215 120 84" "a left-button drag of the calendar by 120,-35"
before=$(xdrive_popups_now)
xdrive_drag 3 400 240 -30 45
e2e_check_geometry "$cal" "340 260 120 84" "a right-button drag of the calendar by -30,45"
if xdrive_new_popup "$before" 1 >/dev/null; then
    e2e_fail "a right release on the calendar opened a menu"
    xdrive_key Escape
else
    e2e_ok "a right release on the calendar opens no menu"
fi
e2e_check_geometry "$XDRIVE_MAIN" "216 255 54 12" "the main window stays put while the calendar moves"

# A click that does not drag asks the window manager for no move: sway
# answers every such request of a floating window by centring it, and
# openbox by a synthetic ConfigureNotify, which xev sees.
for id in "$XDRIVE_MAIN" "$cal"; do
    xev -id "$id" -event structure >"$XDRIVE_TMP/structure-$id.txt" 2>/dev/null &
    echo $! >"$XDRIVE_TMP/xev-$id.pid"
done
sleep 0.5
for button in 1 2 3; do
    before=$(xdrive_popups_now)
    xdotool mousemove 246 261 click "$button"
    sleep 0.3
    [ "$button" = 3 ] && xdrive_new_popup "$before" 1 >/dev/null && xdrive_key Escape
    xdrive_wait_for 3 xdrive_menus_closed || e2e_abort "the menu did not close"
    xdotool mousemove 350 300 click "$button"
    sleep 0.3
done
sleep 0.5
for id in "$XDRIVE_MAIN" "$cal"; do kill "$(cat "$XDRIVE_TMP/xev-$id.pid")"; done
asked=$(cat "$XDRIVE_TMP"/structure-*.txt | grep -c 'ConfigureNotify event.*synthetic YES')
if [ "$asked" = 0 ]; then
    e2e_ok "clicks with each button on both windows ask the window manager for no move"
else
    e2e_fail "clicks with each button on both windows asked the window manager for $asked moves"
fi
e2e_check_geometry "$XDRIVE_MAIN" "216 255 54 12" "the main window after the clicks"
e2e_check_geometry "$cal" "340 260 120 84" "the calendar after the clicks"

e2e_end
