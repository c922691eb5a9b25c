#!/usr/bin/env bash
# Copy and paste between the real program and another X client (xclip): the
# number on show reaches the clipboard and the primary selection, a number
# set by xclip is entered as if typed, other text brings an error report, and
# the calculator row matches abacino-render for the same keys each time; and
# text selected in other programs does not wake the program.
. "$(dirname "$0")/lib.sh"
e2e_begin clipboard
command -v xclip >/dev/null || e2e_skip "xclip is not installed"

e2e_start_app

# Each xclip takes the primary selection, as selecting text in another
# program does. A program that asked the server to hear of every new owner
# wakes once for each; this one wakes only for its clock's seconds.
switches() { cat "/proc/$XDRIVE_APP_PID/task/"*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
xdrive_idle
before=$(switches)
started=$(date +%s)
for i in $(seq 1 40); do printf 'text %d' "$i" | xclip -selection primary -in; done
woken=$(($(switches) - before))
seconds=$(($(date +%s) - started + 1))
if [ "$woken" -le $((seconds + 2)) ]; then
    e2e_ok "40 selections by another program woke the program $woken times in about $seconds s"
else
    e2e_fail "40 selections by another program woke the program $woken times in about $seconds s"
fi

xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"c\" shows the calculator row"

xdrive_type "5-42.5="
xdrive_key ctrl+c
xdrive_idle
e2e_selection_is clipboard "-37.5" "Ctrl+C puts the number on the clipboard"
e2e_selection_is primary "-37.5" "Ctrl+C puts the number on the primary selection"
e2e_check_main "5-42.5=" 9 2 "copying leaves the readout as it is"

printf ' 12,75\n' | xclip -selection clipboard -in
xdrive_key ctrl+v
e2e_check_main "5-42.5=12.75" 9 2 "Ctrl+V enters the clipboard's number (12,75)"
xdrive_key BackSpace
e2e_check_main "5-42.5=12.75{Backspace}" 9 2 "Backspace takes back the pasted number's last digit"

printf '3e2' | xclip -selection clipboard -in
xdrive_key shift+Insert
e2e_check_main "5-42.5=300" 9 2 "Shift+Insert enters 3e2 as 300 in place of the number being typed"

printf 'abc' | xclip -selection clipboard -in
xdrive_key ctrl+v
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    e2e_check_box_text "$box" '"abc" is not a number' "text that is no number is refused"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box" || e2e_fail "OK left the error report open"
else
    e2e_fail "pasting \"abc\" brought no error report"
fi
e2e_check_main "5-42.5=300" 9 2 "a refused paste changes nothing"

# The report had the keyboard; the strip takes it back with a click.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key Escape
e2e_check_main "5-42.5=300{Escape}" 9 2 "Escape clears everything"

# With the calculator row hidden the number is copied all the same.
xdrive_type "7/4="
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "\"c\" hides the calculator row"
xdrive_key ctrl+Insert
xdrive_idle
e2e_selection_is clipboard "1.75" "Ctrl+Insert copies with the row hidden"

e2e_end
