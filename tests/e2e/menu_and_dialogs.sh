#!/usr/bin/env bash
# The context menu chosen with the mouse, item by item, the About box, and
# "exit", which ends the program with status 0 and writes no settings.
. "$(dirname "$0")/lib.sh"
e2e_begin menu_and_dialogs

e2e_start_app
ini="$XDRIVE_APP_DIR/abacino.ini"
# Let the first tick place the calendar at its default place.
sleep 1.5

e2e_choose 230 206 "show calc"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"show calc\" shows the calculator row"
e2e_choose 230 206 "show calc"
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 12" "\"show calc\" again hides it"

e2e_choose 230 206 "show calendar"
if xdrive_wait_for 5 xdrive_calendar; then
    e2e_ok "\"show calendar\" shows the calendar"
    cal=$(xdrive_calendar)
    e2e_choose 230 206 "show calendar"
    xdrive_wait_for 3 xdrive_is_hidden "$cal" && e2e_ok "\"show calendar\" again hides it" ||
        e2e_fail "\"show calendar\" chosen again left the calendar shown"
else
    e2e_fail "\"show calendar\" did not show the calendar"
fi

for row in "10 66" "12 78" "8 54"; do
    read -r sub width <<<"$row"
    e2e_choose 230 206 "calc width" "$sub"
    e2e_check_geometry "$XDRIVE_MAIN" "200 200 $width 12" "width item \"$sub\" of \"calc width\""
done

# Nothing moved or switched for good: the file holds the eight default lines.
e2e_choose 230 206 "save settings"
expected=$'[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250'
if xdrive_wait_for 3 test -s "$ini" && [ "$(cat "$ini")" = "$expected" ]; then
    e2e_ok "\"save settings\" writes the eight default lines"
else
    e2e_fail "\"save settings\" wrote '$(cat "$ini" 2>/dev/null)', expected '$expected'"
fi
rm -f "$ini"

e2e_choose 230 206 "about..."
if xdrive_wait_for 5 xdrive_message_box; then
    box=$(xdrive_message_box)
    e2e_ok "\"about...\" opens a box titled \"Abacino\""
    e2e_check_box_text "$box" "Abacino Version 0.50" "the About box"
    e2e_click_box_ok "$box"
    xdrive_wait_for 3 xdrive_is_hidden "$box" && e2e_ok "OK closes the About box" || e2e_fail "OK left the About box open"
else
    e2e_fail "\"about...\" opened no box titled \"Abacino\""
fi

# The autostart entry lies in the private home the test runs in and names
# the copy that runs.
entry="$HOME/.config/autostart/abacino.desktop"
e2e_choose 230 206 "start with the desktop"
if xdrive_wait_for 3 test -s "$entry" && grep -qxF "Exec=$(readlink -f "$XDRIVE_APP_DIR/abacino")" "$entry"; then
    e2e_ok "\"start with the desktop\" writes an autostart entry for this program"
else
    e2e_fail "\"start with the desktop\" left '$(cat "$entry" 2>/dev/null)' at $entry"
fi
e2e_choose 230 206 "start with the desktop"
xdrive_wait_for 3 test ! -e "$entry" && e2e_ok "\"start with the desktop\" again removes the entry" ||
    e2e_fail "\"start with the desktop\" chosen again left $entry"

# Change what a save would record, then leave without saving.
xdrive_click_in "$XDRIVE_MAIN" $XDRIVE_CLOCK_ROW
xdrive_key c
e2e_check_geometry "$XDRIVE_MAIN" "200 200 54 24" "\"c\" before exit"
e2e_choose 230 206 "exit"
if xdrive_wait_app_exit; then
    [ "$XDRIVE_APP_STATUS" = 0 ] && e2e_ok "\"exit\" ends the program with status 0" ||
        e2e_fail "\"exit\" ended the program with status $XDRIVE_APP_STATUS"
else
    e2e_fail "the program still runs after \"exit\""
fi
[ -e "$ini" ] && e2e_fail "\"exit\" wrote the settings file: $(cat "$ini")" || e2e_ok "\"exit\" writes no settings file"
xdrive_visible "($XDRIVE_MAIN_TITLE|$XDRIVE_CALENDAR_TITLE)" >/dev/null &&
    e2e_fail "a window of the program is still shown after \"exit\"" || e2e_ok "no window is left after \"exit\""

e2e_end
