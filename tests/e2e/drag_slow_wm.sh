#!/usr/bin/env bash
# Quick drags while the window manager is slow to carry out the moves: the
# pointer's motion arrives while the window still stands where it was, yet
# each window ends exactly where the grabbed point is under the pointer, for
# either window and any button.
. "$(dirname "$0")/lib.sh"
e2e_begin drag_slow_wm

# A window manager left stopped would never take the signal that ends it.
trap 'kill -CONT "$ABACINO_WM_PID" 2>/dev/null; xdrive_cleanup' EXIT

# Presses BUTTON at screen point X Y, then moves the pointer in STEPS steps
# by DX DY in one quick burst while openbox is held back for a tenth of a
# second, moves on by DX2 DY2 in a few steps once it runs again, and
# releases.
drag_held_back() {
    local button=$1 x=$2 y=$3 dx=$4 dy=$5 dx2=$6 dy2=$7 steps=8 step moves=()
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool mousedown "$button"
    sleep 0.2
    for step in $(seq 1 $steps); do
        moves+=(mousemove $((x + dx * step / steps)) $((y + dy * step / steps)))
    done
    kill -STOP "$ABACINO_WM_PID"
    xdotool "${moves[@]}"
    sleep 0.1
    kill -CONT "$ABACINO_WM_PID"
    moves=()
    for step in 1 2 3 4; do
        moves+=(mousemove $((x + dx + dx2 * step / 4)) $((y + dy + dy2 * step / 4)))
    done
    xdotool "${moves[@]}"
    sleep 0.3
    xdotool mouseup "$button"
    sleep 0.2
}

e2e_start_app $'[Calc]\nLeft=300\nTop=200\n'
e2e_check_geometry "$XDRIVE_MAIN" "300 200 54 12" "start-up at the place from the settings"

drag_held_back 1 330 206 60 40 -7 5
e2e_check_geometry "$XDRIVE_MAIN" "353 245 54 12" "a left-button drag by 53,45 with the window manager held back"

before=$(xdrive_popups_now)
drag_held_back 3 383 251 -90 -30 4 -12
e2e_check_geometry "$XDRIVE_MAIN" "267 203 54 12" "a right-button drag by -86,-42 with the window manager held back"
if xdrive_new_popup "$before" 30 >/dev/null; then
    xdotool key Escape
    xdrive_wait_for 3 xdrive_menus_closed || e2e_fail "Escape did not close the menu"
fi

# The calendar, shown once the first tick has placed it.
sleep 1
xdrive_click_in "$XDRIVE_MAIN" 3 9
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the calendar button did not show the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "250 250 120 84" "calendar at its default place"
drag_held_back 1 300 300 120 70 -10 6
e2e_check_geometry "$cal" "360 326 120 84" "a left-button drag of the calendar by 110,76"
drag_held_back 2 400 340 -75 -45 3 -3
e2e_check_geometry "$cal" "288 278 120 84" "a middle-button drag of the calendar by -72,-48"
e2e_check_geometry "$XDRIVE_MAIN" "267 203 54 12" "the main window stays put while the calendar moves"

e2e_end
