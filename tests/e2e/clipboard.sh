#!/usr/bin/env bash
# Copy and paste between the real program and another X client (xclip): the
# number on show reaches the clipboard and the primary selection, a number
# set by xclip is entered as if typed, other text brings an error report, and
# the calculator row matches abacino-render for the same keys each time.
. "$(dirname "$0")/lib.sh"
e2e_begin clipboard
command -v xclip >/dev/null || e2e_skip "xclip is not installed"

e2e_start_app
e2e_click_in "$E2E_MAIN" 30 6
xdotool key c
e2e_check_geometry "$E2E_MAIN" "200 200 54 24" "\"c\" shows the calculator row"

xdotool type --delay 40 "5-42.5="
xdotool key ctrl+c
sleep 0.3
e2e_selection_is clipboard "-37.5" "Ctrl+C puts the number on the clipboard"
e2e_selection_is primary "-37.5" "Ctrl+C puts the number on the primary selection"
e2e_check_main "5-42.5=" 9 2 "copying leaves the readout as it is"

printf ' 12,75\n' | xclip -selection clipboard -in
xdotool key ctrl+v
e2e_check_main "5-42.5=12.75" 9 2 "Ctrl+V enters the clipboard's number (12,75)"
xdotool key BackSpace
e2e_check_main "5-42.5=12.75{Backspace}" 9 2 "Backspace takes back the pasted number's last digit"

printf '3e2' | xclip -selection clipboard -in
xdotool key shift+Insert
e2e_check_main "5-42.5=300" 9 2 "Shift+Insert enters 3e2 as 300 in place of the number being typed"

printf 'abc' | xclip -selection clipboard -in
xdotool key ctrl+v
if e2e_wait_for 5 e2e_message_box; then
    box=$(e2e_message_box)
    e2e_check_box_text "$box" '"abc" is not a number' "text that is no number is refused"
    e2e_click_box_ok "$box"
    e2e_wait_for 3 e2e_is_hidden "$box" || e2e_fail "OK left the error report open"
else
    e2e_fail "pasting \"abc\" brought no error report"
fi
e2e_check_main "5-42.5=300" 9 2 "a refused paste changes nothing"

xdotool key Escape
e2e_check_main "5-42.5=300{Escape}" 9 2 "Escape clears everything"

# With the calculator row hidden the number is copied all the same.
xdotool type --delay 40 "7/4="
xdotool key c
e2e_check_geometry "$E2E_MAIN" "200 200 54 12" "\"c\" hides the calculator row"
xdotool key ctrl+Insert
sleep 0.3
e2e_selection_is clipboard "1.75" "Ctrl+Insert copies with the row hidden"

e2e_end
