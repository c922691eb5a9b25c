#!/usr/bin/env bash
# Keys typed while the calendar window has the keyboard act exactly as in the
# main window: digits, operators, Enter and Delete work the calculator, whose
# row in the main window shows them at once, and "d" hides the calendar.
. "$(dirname "$0")/lib.sh"
e2e_begin calendar_keys

e2e_start_app $'[Calc]\nHeight=24\nCalDisp=1\nCalLeft=400\nCalTop=300\n'
xdrive_wait_for 5 xdrive_calendar || e2e_abort "the saved settings did not open the calendar"
cal=$(xdrive_calendar)
e2e_check_geometry "$cal" "400 300 120 84" "calendar at its saved place"

# A click on the calendar's picture gives it the keyboard.
xdrive_click_in "$cal" 60 40
xdrive_wait_for 3 test "$(xdrive_active)" = "$cal" || e2e_fail "a click did not make the calendar active"

xdrive_type "7*6"
xdrive_key Return
e2e_check_main "7*6{Enter}" 9 2 "digits, \"*\" and Enter typed in the calendar"
xdrive_type "/4-1.5="
e2e_check_main "7*6{Enter}/4-1.5=" 9 2 "\"/\", \"-\", \".\" and \"=\" typed in the calendar"
xdrive_type "+98"
xdrive_key Delete
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}" 9 2 "Delete typed in the calendar"
xdrive_type "2="
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}2=" 9 2 "the sum after Delete"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "keys in the calendar leave the main window's rows alone"

xdrive_type d
xdrive_wait_for 3 xdrive_is_hidden "$cal" && e2e_ok "\"d\" typed in the calendar hides it" ||
    e2e_fail "\"d\" typed in the calendar left it shown"

# The same keys in the main window give the same picture.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_type "5"
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}2=5" 9 2 "the main window goes on from there"
xdrive_type d
xdrive_wait_for 3 xdrive_calendar && e2e_ok "\"d\" typed in the main window shows the calendar again" ||
    e2e_fail "\"d\" typed in the main window did not show the calendar"

e2e_end
