#!/usr/bin/env bash
# Showing the calendar makes it the active window, whether by "d", by the
# small navy button or by "show calendar"; the keys typed then still work
# the calculator.
. "$(dirname "$0")/lib.sh"
e2e_begin calendar_active

active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Checks that the calendar is shown and becomes the active window.
check_calendar_active() {
    local label=$1
    xdrive_wait_for 5 xdrive_calendar || e2e_abort "$label did not show the calendar"
    cal=$(xdrive_calendar)
    if xdrive_wait_for 3 active_is "$cal"; then
        e2e_ok "$label makes the calendar the active window"
    else
        e2e_fail "$label showed the calendar, but the active window is $(xdotool getactivewindow 2>/dev/null), not the calendar $cal"
    fi
}

# Clicks the main window's clock row, which makes it the active window.
activate_main() {
    xdrive_click_in "$XDRIVE_MAIN" 30 6
    xdrive_wait_for 3 active_is "$XDRIVE_MAIN" || e2e_fail "a click did not make the main window active"
}

e2e_start_app $'[Calc]\nHeight=24\n'
# Let the first tick place the calendar at its default place.
sleep 1.5

activate_main
xdotool key d
check_calendar_active "\"d\""
xdotool type --delay 40 "12+"
e2e_check_main "12+" 9 2 "keys typed after \"d\" reach the calculator"
xdotool key d
xdrive_wait_for 3 xdrive_is_hidden "$cal" || e2e_fail "\"d\" typed in the calendar left it shown"

activate_main
xdrive_click_in "$XDRIVE_MAIN" 3 9
check_calendar_active "the navy button"
xdotool type --delay 40 "3="
e2e_check_main "12+3=" 9 2 "keys typed after the navy button reach the calculator"
xdrive_click_in "$cal" 108 78
xdrive_wait_for 3 xdrive_is_hidden "$cal" || e2e_fail "\"close\" did not hide the calendar"

activate_main
e2e_choose 230 206 "show calendar"
check_calendar_active "\"show calendar\""
xdotool type --delay 40 "*2="
e2e_check_main "12+3=*2=" 9 2 "keys typed after \"show calendar\" reach the calculator"

e2e_end
