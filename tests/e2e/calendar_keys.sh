#!/usr/bin/env bash
# Keys typed while the calendar window has the keyboard act exactly as in the
# main window: digits, operators, Enter and Delete work the calculator, whose
# row in the main window shows them at once, and "d" hides the calendar.
. "$(dirname "$0")/lib.sh"
e2e_begin calendar_keys

e2e_start_app $'[Calc]\nHeight=24\nCalDisp=1\nCalLeft=400\nCalTop=300\n'
e2e_wait_for 5 e2e_calendar_id || e2e_abort "the saved settings did not open the calendar"
cal=$(e2e_calendar_id)
e2e_check_geometry "$cal" "400 300 120 84" "calendar at its saved place"

# A click on the calendar's picture gives it the keyboard.
e2e_click_in "$cal" 60 40
e2e_wait_for 3 test "$(xdotool getactivewindow)" = "$cal" || e2e_fail "a click did not make the calendar active"

xdotool type --delay 40 "7*6"
xdotool key Return
e2e_check_main "7*6{Enter}" 9 2 "digits, \"*\" and Enter typed in the calendar"
xdotool type --delay 40 "/4-1.5="
e2e_check_main "7*6{Enter}/4-1.5=" 9 2 "\"/\", \"-\", \".\" and \"=\" typed in the calendar"
xdotool type --delay 40 "+98"
xdotool key Delete
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}" 9 2 "Delete typed in the calendar"
xdotool type --delay 40 "2="
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}2=" 9 2 "the sum after Delete"
e2e_check_geometry "$E2E_MAIN" "200 200 54 24" "keys in the calendar leave the main window's rows alone"

xdotool type "d"
e2e_wait_for 3 e2e_is_hidden "$cal" && e2e_ok "\"d\" typed in the calendar hides it" ||
    e2e_fail "\"d\" typed in the calendar left it shown"

# The same keys in the main window give the same picture.
e2e_click_in "$E2E_MAIN" 30 6
xdotool type --delay 40 "5"
e2e_check_main "7*6{Enter}/4-1.5=+98{Delete}2=5" 9 2 "the main window goes on from there"
xdotool type "d"
e2e_wait_for 3 e2e_calendar_id && e2e_ok "\"d\" typed in the main window shows the calendar again" ||
    e2e_fail "\"d\" typed in the main window did not show the calendar"

e2e_end
